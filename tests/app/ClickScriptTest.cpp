/*
 * Tests scripted mouse clicks, written as lines of a frame and a point. Parse turns the text into
 * clicks or refuses it with a message naming the line, and BeforeFrame then plays them into an
 * InputState frame by frame. The script measures from the top left and the input from the bottom
 * left, so y is turned over on the way.
 */
#include "app/common/ClickScript.h"
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

using drenchwick::app::ClickScript;

TEST(ClickScriptTest, ClicksPressOnTheirFrameFromTheTopLeftAndLetGoTheNext) {
    ClickScript script;
    std::string error;
    // Comments, blank lines, leading spaces, tabs and fractional points are all accepted.
    ASSERT_TRUE(script.Parse("# a comment\n\n10 100 50\n  12\t5.5 959 \n", "c.txt", 540, 960, error))
        << error;
    ASSERT_EQ(script.Clicks().size(), 2u);
    EXPECT_EQ(script.LastFrame(), 12);

    engine::InputState input;
    struct Step {
        int frame;
        bool down, held;
        glm::vec2 at;
    };
    // On a screen 960 high, y 50 becomes 910 and y 959 becomes 1. The pointer stays at the clicked
    // point when it lets go.
    for (Step s :
         {Step{9, false, false, {0, 0}}, Step{10, true, true, {100, 910}}, Step{11, false, false, {100, 910}},
          Step{12, true, true, {5.5f, 1}}, Step{13, false, false, {5.5f, 1}}}) {
        script.BeforeFrame(input, s.frame);
        EXPECT_EQ(input.PointerDown(), s.down) << "frame " << s.frame;
        EXPECT_EQ(input.PointerHeld(), s.held) << "frame " << s.frame;
        EXPECT_EQ(input.PointerPosition(), s.at) << "frame " << s.frame;
        input.EndFrame();
    }
}

TEST(ClickScriptTest, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Frames count from 1, and a click needs the following frame for its release, so 11 cannot
    // follow 10 but 12 can. A 540-wide screen ends before x = 540.
    for (Case c :
         {Case{"10 1 1\nten 1 1\n", "c.txt:2: expected `frame x y`"}, Case{"10 1\n", "c.txt:1: expected"},
          Case{"10 1 1 1\n", "c.txt:1: expected"},
          Case{"0 1 1\n", "c.txt:1: the frame must be a whole number"},
          Case{"2.5 1 1\n", "c.txt:1: the frame must be a whole number"},
          Case{"10 1 1\n5 1 1\n", "c.txt:2: frames must rise"},
          Case{"10 1 1\n11 1 1\n", "c.txt:2: a click needs a frame after"},
          Case{"10 540 1\n", "c.txt:1: the point is off the 540x960 screen"}, Case{"10 -1 1\n", "off the"},
          Case{"10 nan 1\n", "expected"}, Case{"10 1 inf\n", "expected"}}) {
        ClickScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "c.txt", 540, 960, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " said: " << error;
    }
}

TEST(ClickScriptTest, AMissingFileIsReported) {
    ClickScript script;
    std::string error;
    // The error text is what tells the user, as Load itself only returns false.
    EXPECT_FALSE(script.Load(::testing::TempDir() + "no-such-clicks.txt", 540, 960, error));
    EXPECT_NE(error.find("cannot read the clicks file"), std::string::npos) << error;
}
