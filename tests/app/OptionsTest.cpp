/*
 * Feeds argument lists to ParseOptions and checks the options or the error that come back. An
 * empty error string means the arguments were accepted, so the good cases assert that first and
 * the bad ones only ask for some error. Beyond single values, the lists cover flags that exclude
 * or need one another, such as a screen name with nothing to write.
 */
#include "app/common/Options.h"

#include <gtest/gtest.h>

using namespace drenchwick::app;

TEST(WindowOptionsTest, TheWindowFlagsParse) {
    ParseResult r = ParseOptions({"--screenshot", "a.png", "--frames", "30", "--size", "800x600",
                                  "--exit-report", "r.json", "--exit-screenshot", "b.png", "--mute"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.exitReport, "r.json");
    EXPECT_EQ(r.options.exitScreenshot, "b.png");
    EXPECT_TRUE(r.options.mute);
    EXPECT_FALSE(r.options.headless);

    // No arguments at all is valid input and yields the defaults.
    ParseResult d = ParseOptions({});
    EXPECT_EQ(d.options.width, 540) << "a phone-shaped window by default";
    EXPECT_EQ(d.options.height, 960);
    EXPECT_NE(Usage().find("--screenshot"), std::string::npos);
    EXPECT_NE(Usage().find("--exit-report"), std::string::npos);
}

TEST(WindowOptionsTest, BadWindowValuesAreRefused) {
    // Covers values that are missing, empty, not a number or out of range. 10x10 is well formed
    // but still refused, so a size is checked for its range as well as its shape.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "0"},
        {"--frames", "x"},
        {"--size", "800"},
        {"--size", "10x10"},
        {"--size", "800x"},
        {"--screenshot"},
        {"--screenshot", ""},
        {"--exit-report"},
        // a scripted picture plays no recorded input and records none
        {"--record", "r.jsonl", "--screenshot", "a.png"},
        {"--replay", "r.jsonl", "--screen", "menu", "--layout-report", "l.jsonl"},
    };
    for (const auto& args : bad) {
        // Names the flag and its first value in a failure; the size check keeps a lone flag such
        // as --screenshot from being read past its end.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(ParseOptions(args).error, "");
    }
}

TEST(WindowOptionsTest, OneScreenIsAskedByName) {
    ParseResult r = ParseOptions({"--screen", "shop", "--layout-report", "l.jsonl", "--size", "1280x720"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screen, "shop");
    EXPECT_EQ(r.options.layoutReport, "l.jsonl");
    EXPECT_FALSE(r.options.dataDirGiven) << "the sample save then goes to a throwaway folder";
    // The same kind of call with --data-dir sets the flag, so a folder the user chose can be told
    // from the default one.
    EXPECT_TRUE(
        ParseOptions({"--screen", "menu", "--screenshot", "m.png", "--data-dir", "d"}).options.dataDirGiven);

    // A screen needs a known name and an output, and a layout report needs a screen; each list
    // breaks one of these rules.
    const std::vector<std::vector<std::string>> bad = {
        {"--screen", "options", "--screenshot", "a.png"}, // no such screen
        {"--screen", "menu"},                             // nothing to write
        {"--layout-report", "l.jsonl"},                   // no screen to lay out
        {"--screen"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(ParseOptions(args).error, "");
    }
    // Uses the first bad list, whose name "options" is unknown, and looks for a valid name in the
    // message.
    EXPECT_NE(ParseOptions(bad[0]).error.find("gameover"), std::string::npos) << "the error lists the names";
}

TEST(WindowOptionsTest, RecordingAndReplayingTakeTheWindow) {
    ParseResult recorded = ParseOptions({"--record", "r.jsonl", "--runs", "2"});
    ASSERT_EQ(recorded.error, "");
    EXPECT_FALSE(recorded.options.headless);
    EXPECT_EQ(recorded.options.record, "r.jsonl");
    EXPECT_EQ(recorded.options.runs, 2);
    ParseResult replayed = ParseOptions({"--replay", "r.jsonl"});
    ASSERT_EQ(replayed.error, "");
    EXPECT_EQ(replayed.options.replay, "r.jsonl");
}
