/*
 * Tests the two pieces that stand between the desktop window and the game. FrameStepper turns
 * uneven real time into fixed steps, carrying what is left over to the next frame. InputMapping
 * translates GLFW keys and cursor positions into the engine's own.
 */
#include "app/desktop/InputMapping.h"
#include "app/frontend/FrameStepper.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

using namespace drenchwick::desktop;
using namespace drenchwick::frontend;

TEST(FrameStepperTest, RealTimeBecomesWholeStepsAndAStallIsNotCaughtUp) {
    struct Case {
        const char* name;
        double frame; // real seconds per frame
        int frames;
        int steps; // expected in all
    };
    // The steps are a sixtieth of a second long: 144 frames at 144 Hz last one second and so give
    // 60 steps.
    const Case cases[] = {
        {"60 Hz: one step a frame", 1.0 / 60.0, 120, 120},
        {"144 Hz: steps on some frames only", 1.0 / 144.0, 144, 60},
        {"30 Hz: two steps a frame", 1.0 / 30.0, 30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStepper stepper;
        int total = 0;
        for (int i = 0; i < c.frames; ++i) {
            int s = stepper.Advance(c.frame);
            EXPECT_LE(s, FrameStepper::kMaxStepsPerFrame);
            total += s;
        }
        // One step of slack, because rounding in the summed frame times can leave the last step
        // just short.
        EXPECT_NEAR(total, c.steps, 1);
    }
    FrameStepper stepper;
    // Two seconds would be 120 steps; the cap keeps a stall from being played back in one burst.
    EXPECT_EQ(stepper.Advance(2.0), FrameStepper::kMaxStepsPerFrame) << "a two-second stall runs a few steps";
    // Less than one step may be left over, or the following frames would still run fast to catch
    // up.
    EXPECT_LT(stepper.Backlog(), FrameStepper::kStep) << "and forgets the rest";
    EXPECT_EQ(stepper.Advance(1.0 / 60.0), 1) << "then play goes on at the normal pace";
    EXPECT_EQ(stepper.Advance(-1.0), 0) << "a clock going backwards steps nothing";
}

TEST(InputMappingTest, TheGameKeysMapAndOthersDoNot) {
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_W), engine::Key::W);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_A), engine::Key::A);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_C), engine::Key::C);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_U), engine::Key::U);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_LEFT), engine::Key::LeftArrow);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_DOWN), engine::Key::DownArrow);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_F11), engine::Key::F11);
    EXPECT_EQ(InputMapping::KeyFromGlfw(GLFW_KEY_7), engine::Key::Alpha7);
    // A key the game does not use gives an empty optional, so callers must check before reading
    // it.
    EXPECT_FALSE(InputMapping::KeyFromGlfw(GLFW_KEY_F5).has_value());
}

TEST(InputMappingTest, ThePointerIsInFramebufferPixelsFromTheBottomLeft) {
    // A window of 500 x 800 screen units on a display of two pixels a unit.
    glm::ivec2 window(500, 800), framebuffer(1000, 1600);
    glm::vec2 topLeft = InputMapping::PointerPixels(0.0, 0.0, window, framebuffer);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1600.0f);
    // 600 units down an 800-unit window is 200 from the bottom, which is 400 pixels at two pixels
    // a unit. Across, 250 becomes 500.
    glm::vec2 p = InputMapping::PointerPixels(250.0, 600.0, window, framebuffer);
    EXPECT_FLOAT_EQ(p.x, 500.0f);
    EXPECT_FLOAT_EQ(p.y, 400.0f);
    glm::vec2 sameDensity = InputMapping::PointerPixels(250.0, 600.0, window, window);
    EXPECT_FLOAT_EQ(sameDensity.y, 200.0f);
}
