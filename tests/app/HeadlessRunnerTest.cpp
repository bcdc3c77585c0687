#include "app/headless/HeadlessRunner.h"
#include "app/common/GameSession.h"
#include "app/common/Options.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace drenchwick::app;
namespace fs = std::filesystem;

namespace {

// One headless run in a folder of its own, through the program's runner; its summary lines.
std::vector<std::string> PlayHeadless(const fs::path& folder, const std::string& maxSeconds) {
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
    fs::remove_all(folder);
    return lines;
}

} // namespace

// A benchmark or a test plays several sessions in one process: what one session's application
// left behind (a button cooldown timed on its clock) must not change how the next one plays.
TEST(HeadlessRunner, ASecondSessionInTheSameProcessPlaysTheSameRun) {
    const fs::path folder = fs::temp_directory_path() / "drenchwick-headless-runner-test";
    const std::vector<std::string> first = PlayHeadless(folder, "40");
    const std::vector<std::string> second = PlayHeadless(folder, "40");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first.front().find("\"level\""), std::string::npos);
    EXPECT_EQ(first, second);
}
