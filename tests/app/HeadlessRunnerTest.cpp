#include "app/headless/HeadlessRunner.h"
#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace drenchwick;
using namespace drenchwick::app;
namespace fs = std::filesystem;

namespace {

// Of this process and test: other checkouts may run the same tests on the machine at once.
fs::path FolderOfThisTest() {
    return fs::temp_directory_path() / ("drenchwick-headless-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// One headless run in a folder of its own, through the program's runner; its summary lines.
std::vector<std::string> PlayHeadless(const fs::path& folder, const std::string& maxSeconds,
                                      std::string* analytics = nullptr) {
    fs::remove_all(folder);
    ParseResult parsed = ParseOptions({"--headless", "--seed", "3", "--max-seconds", maxSeconds, "--data-dir",
                                       folder.string(), "--content-dir", DRENCHWICK_CONTENT_DIR});
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    std::vector<std::string> lines;
    {
        GameSession session(parsed.options);
        EXPECT_TRUE(session.Ok());
        HeadlessRunner runner(session, parsed.options);
        runner.SetSummarySink(
            [&](const nlohmann::ordered_json& summary) { lines.push_back(summary.dump()); });
        EXPECT_EQ(runner.Run(), 0);
        EXPECT_GT(runner.Steps(), 60 * std::stoll(maxSeconds)); // the menu and the end come on top
    }
    if (analytics) {
        std::ifstream in(folder / "analytics.jsonl");
        *analytics = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::remove_all(folder);
    return lines;
}

} // namespace

// A benchmark or a test plays several sessions in one process: what one session's application
// left behind (a button cooldown timed on its clock) must not change how the next one plays.
TEST(HeadlessRunner, ASecondSessionInTheSameProcessPlaysTheSameRun) {
    const fs::path folder = FolderOfThisTest();
    const std::vector<std::string> first = PlayHeadless(folder, "40");
    const std::vector<std::string> second = PlayHeadless(folder, "40");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first.front().find("\"level\""), std::string::npos);
    EXPECT_EQ(first, second);
}

// Enemies, drops and effects made ahead during the menu only move allocations earlier: a run
// plays exactly as one that builds everything when it is needed.
TEST(HeadlessRunner, MakingObjectsAheadLeavesTheRunAsItWas) {
    const fs::path folder = FolderOfThisTest();
    std::string built, ahead;
    ObjectPoolingSystem::SetMakingAhead(false);
    const std::vector<std::string> onDemand = PlayHeadless(folder, "60", &built);
    ObjectPoolingSystem::SetMakingAhead(true);
    const std::vector<std::string> madeAhead = PlayHeadless(folder, "60", &ahead);
    ASSERT_EQ(onDemand.size(), 1u);
    EXPECT_EQ(onDemand, madeAhead);
    EXPECT_GT(built.size(), 1000u) << "waves, cards and pickups were played";
    EXPECT_EQ(built, ahead) << "every event at the same moment";
}
