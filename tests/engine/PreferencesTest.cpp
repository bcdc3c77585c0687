#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("drenchwick-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        FilePreferences p(path);
        p.SetInt("Wallet.STAGE", 3);
        p.SetFloat("Wallet.COIN", 2.5f);
        p.SetFloat("odd", 0.1f);
        ASSERT_TRUE(p.Flush());
    }
    FilePreferences again(path);
    EXPECT_EQ(again.GetInt("Wallet.STAGE"), 3);
    EXPECT_EQ(again.GetFloat("Wallet.COIN"), 2.5f);
    EXPECT_EQ(again.GetFloat("odd"), 0.1f) << "floats round-trip exactly";
    EXPECT_EQ(again.GetInt("missing", 9), 9);
}

TEST_F(PreferencesTest, UnflushedWritesAreNotDurable) {
    {
        FilePreferences p(path);
        p.SetInt("a", 1);
        ASSERT_TRUE(p.Flush());
        p.SetInt("a", 2);
    }
    FilePreferences again(path);
    EXPECT_EQ(again.GetInt("a"), 1);
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndDefaultsStart) {
    const std::string cases[] = {"{not json", "[1, 2]",
                                 R"({"ints": {"a": )" + std::string(100000, '[') + std::string(100000, ']') +
                                     R"(}, "floats": {}})"};
    int n = 0;
    for (const std::string& damaged : cases) {
        Write(damaged);
        LogCapture capture;
        FilePreferences p(path);
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_TRUE(capture.ContainsPart("could not be read")) << damaged;
        ASSERT_FALSE(p.SetAsidePath().empty());
        std::ifstream kept(p.SetAsidePath());
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, damaged) << "the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(path)) << "nothing is written over it";
        p.SetInt("a", 1);
        EXPECT_TRUE(p.Flush());
        fs::remove(path);
        ++n;
    }
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(fs::exists(path + ".damaged-2"));
    EXPECT_TRUE(fs::exists(path + ".damaged-3"));
}

TEST_F(PreferencesTest, WriterKilledMidFlushLeavesOldOrNewFile) {
    {
        FilePreferences p(path);
        p.SetInt("generation", 0);
        ASSERT_TRUE(p.Flush());
    }
    // A child process flushes in a tight loop and is killed at a moment of our choosing.
    for (int round = 0; round < 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FilePreferences p(path);
            for (int g = 1;; ++g) {
                p.SetInt("generation", g);
                for (int k = 0; k < 200; ++k) {
                    p.SetInt("filler" + std::to_string(k), g);
                }
                p.Flush();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "torn file after kill in round " << round;
        ASSERT_TRUE(doc["ints"].contains("generation"));
        int g = doc["ints"]["generation"].get<int>();
        for (auto& [k, v] : doc["ints"].items()) {
            EXPECT_EQ(v.get<int>(), g) << "mixed generations in " << k;
        }
    }
}

TEST(MemoryPreferencesTest, FlushMakesWritesVisibleInTheFlushedView) {
    MemoryPreferences p;
    p.SetInt("a", 4);
    EXPECT_FALSE(p.FlushedHasKey("a"));
    p.Flush();
    EXPECT_EQ(p.FlushedInt("a"), 4);
    EXPECT_EQ(p.FlushCount(), 1);
}
