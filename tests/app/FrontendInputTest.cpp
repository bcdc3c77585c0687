/*
 * Tests how touch events reach the game and how the on-screen stick follows them. PointerFeed
 * queues events that arrive between frames and hands them to an InputState frame by frame.
 * TouchStick reads such a state, along with whether the player is steering, to place its base and
 * knob and to decide if it shows.
 */
#include "app/frontend/PointerFeed.h"
#include "app/frontend/TouchStick.h"
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

using drenchwick::frontend::PointerFeed;
using drenchwick::frontend::TouchStick;

namespace {
struct Seen {
    bool down, held, up;
    glm::vec2 at;
};

// Ends the previous frame before applying the queue, so a press or release reported once does not
// show again in the next result.
Seen Step(PointerFeed& feed, engine::InputState& input) {
    input.EndFrame();
    feed.Apply(input);
    return Seen{input.PointerDown(), input.PointerHeld(), input.PointerUp(), input.PointerPosition()};
}
} // namespace

TEST(PointerFeedTest, ATapQuickerThanAFrameStillClicksAndMovesCollapse) {
    PointerFeed feed;
    engine::InputState input;
    // All of it arrives between two frames, as a quick tap with a wobble does.
    feed.Press({10.0f, 20.0f});
    feed.Move({11.0f, 21.0f});
    feed.Move({12.0f, 22.0f});
    feed.Release({13.0f, 23.0f});

    // Press and release need a frame each; given together, the game could miss the click. The
    // press keeps its own position, and the moves wait for the next frame.
    Seen first = Step(feed, input);
    EXPECT_TRUE(first.down && first.held && !first.up);
    EXPECT_EQ(first.at, glm::vec2(10.0f, 20.0f)); // pressed where the finger went down

    Seen second = Step(feed, input);
    EXPECT_TRUE(second.up && !second.held && !second.down);
    EXPECT_EQ(second.at, glm::vec2(13.0f, 23.0f));
    EXPECT_TRUE(feed.Empty());

    Seen idle = Step(feed, input);
    EXPECT_FALSE(idle.down || idle.held || idle.up);
}

TEST(PointerFeedTest, MovesWhileHeldArriveTheNextFrameAndClearDropsWhatWaits) {
    PointerFeed feed;
    engine::InputState input;
    feed.Press({0.0f, 0.0f});
    Step(feed, input);
    feed.Move({5.0f, 0.0f});
    feed.Move({9.0f, 4.0f});
    // Only the latest of the two waiting moves shows, and a move does not count as a new press.
    Seen dragged = Step(feed, input);
    EXPECT_TRUE(dragged.held && !dragged.down);
    EXPECT_EQ(dragged.at, glm::vec2(9.0f, 4.0f));

    feed.Release({9.0f, 4.0f});
    feed.Press({50.0f, 50.0f});
    // The queued release goes too, so the input still counts as held from the first press.
    feed.Clear(); // the page went to the background
    Seen after = Step(feed, input);
    EXPECT_TRUE(after.held && !after.up) << "nothing queued before the clear reaches the game";
}

TEST(TouchStickTest, TheStickShowsUnderASteeringDragOnlyAndHoldsItsKnobInside) {
    const glm::vec2 screen(540.0f, 960.0f);
    // The stick's size is a share of the screen's width, the shorter side here.
    const float radius = TouchStick::kRadiusShare * 540.0f;
    struct Case {
        const char* what;
        bool steeringAtPress, steeringNow;
        glm::vec2 finger; // where the finger is after going down at (100, 100)
        bool visible;
        glm::vec2 knob;
    };
    // The stick shows only if the player was steering at the press and still is. The long drag
    // goes 300 up, and its knob stops one radius from the base. The knob is tracked even while the
    // stick is hidden.
    const Case cases[] = {
        {"a short drag", true, true, {110.0f, 100.0f}, true, {110.0f, 100.0f}},
        {"a long drag stops at the edge", true, true, {100.0f, 400.0f}, true, {100.0f, 100.0f + radius}},
        {"a tap on a menu", false, false, {100.0f, 100.0f}, false, {100.0f, 100.0f}},
        {"a menu press that outlives the menu", false, true, {130.0f, 100.0f}, false, {130.0f, 100.0f}},
        {"a drag as a card panel opens", true, false, {130.0f, 100.0f}, false, {130.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::InputState input;
        TouchStick stick;
        input.SetPointerPosition({100.0f, 100.0f});
        input.SetPointerPressed(true);
        stick.Follow(input, c.steeringAtPress, screen);
        // Ends the frame of the press, so the second Follow sees a finger that is held and not one
        // just put down.
        input.EndFrame();
        input.SetPointerPosition(c.finger);
        stick.Follow(input, c.steeringNow, screen);
        EXPECT_EQ(stick.Visible(), c.visible);
        // The base stays where the finger first went down, however far it is dragged.
        EXPECT_EQ(stick.Base(), glm::vec2(100.0f, 100.0f));
        EXPECT_NEAR(stick.Knob().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(stick.Knob().y, c.knob.y, 1e-3f);

        input.SetPointerPressed(false);
        stick.Follow(input, c.steeringNow, screen);
        EXPECT_FALSE(stick.Visible()) << "the lifted finger takes the stick away";
    }
}
