// The save file and the analytics lines are written piece by piece into reused buffers; they
// must read exactly as the JSON library's own dump of the same document.
#include "engine/prefs/FilePreferences.h"
#include "engine/services/FileAnalytics.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test its own scratch directory, named from the process id and the test name, so tests
// running side by side in separate processes don't write over each other's files.
class SavedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("drenchwick-saved-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown can leave files under the same name, so the directory is
        // emptied before it is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

// Covers the escapes a JSON string needs (quote, backslash, control characters), a valid two-byte
// UTF-8 letter, and a lone 0xff byte, which can't occur in valid UTF-8.
const char* const kAwkwardKeys[] = {"plain", "quote\"d", "back\\slash", "new\nline",
                                    "tab\t", "\x01",     "caf\xc3\xa9", "bad\xff utf"};

} // namespace

TEST_F(SavedTextTest, PreferencesFileIsTheLibrarysDumpOfItsValues) {
    const std::string path = (dir / "prefs.json").string();
    struct Case {
        const char* name;
        bool ints;
        bool floats;
    };
    for (Case c : {Case{"both", true, true}, Case{"ints only", true, false}, Case{"floats only", false, true},
                   Case{"empty", false, false}}) {
        SCOPED_TRACE(c.name);
        // The path is shared by the four cases, so values saved by the previous case must be gone
        // before the preferences object opens it.
        fs::remove(path);
        FilePreferences p(path);
        nlohmann::json expected = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
        // Both value arrays run parallel to kAwkwardKeys through i: eight keys, eight values each.
        // A new key needs a new entry in both, or the read runs past the end.
        const int ints[] = {0, -7919, 15838, INT_MAX, INT_MIN, 1, -1, 42};
        const float floats[] = {0.1f, -2.5f, 1e-8f, 3.0e38f, 12.0f, 0.0f, 1.0f / 3.0f, -7.0e-39f};
        int i = 0;
        for (const char* key : kAwkwardKeys) {
            if (c.ints) {
                std::string k = std::string("i.") + key;
                int v = ints[i];
                p.SetInt(k, v);
                expected["ints"][k] = v;
            }
            if (c.floats) {
                std::string k = std::string("f.") + key;
                p.SetFloat(k, floats[i]);
                // The library holds the float as a double, so 0.1f is expected as
                // 0.10000000149011612 and not as 0.1.
                expected["floats"][k] = floats[i];
            }
            ++i;
        }
        p.SetInt("dirty", 1);
        p.DeleteKey("dirty"); // something changed, so the flush writes
        ASSERT_TRUE(p.Flush());
        ASSERT_TRUE(p.FinishSaving()); // the file itself, as a session leaves it
        // An indent of one space, keys in sorted order, and the replace handler, which turns the
        // stray 0xff into U+FFFD; the default strict handler would throw on it.
        EXPECT_EQ(ReadAll(path),
                  expected.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    }
}

TEST_F(SavedTextTest, AnalyticsLinesAreTheLibrarysDumpOfEachEvent) {
    const fs::path path = dir / "analytics.jsonl";
    double clock = 0.0;
    // The clock is captured by reference, so assigning to it in the loop sets the time of the next
    // events.
    FileAnalytics analytics(path.string(), [&clock] { return clock; });
    std::string expected;
    const double times[] = {0.0, 1.5, 123456.789, 1e-7, 3.0};
    int n = 0;
    for (const char* text : kAwkwardKeys) {
        clock = times[n++ % 5];
        analytics.SendDesign(text);
        // An indent of -1 keeps the event on one line. The library sorts object keys, so the text
        // starts with "kind" and ends with "time" whatever order the initializer has.
        expected += nlohmann::json{{"time", clock}, {"kind", "design"}, {"text", text}}.dump(
                        -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                    "\n";
        analytics.SendProgression(ProgressionStatus::Fail, text);
        expected +=
            nlohmann::json{{"time", clock}, {"kind", "progression"}, {"status", "Fail"}, {"text", text}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace) +
            "\n";
    }
    // The analytics object is still alive here and nothing has asked it to flush, so the lines
    // must already have reached the file.
    EXPECT_EQ(ReadAll(path), expected);
}
