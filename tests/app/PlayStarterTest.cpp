/*
 * Runs a GameSession in a temporary data folder and checks how PlayStarter gets from the menu to a
 * started run. Each frame ticks the application and then calls AfterFrame, which is where the
 * starter may act. In scripted mode the starter works the play button itself; in player mode the
 * test supplies the pointer press and release.
 */
#include "app/common/PlayStarter.h"
#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace drenchwick;
using namespace drenchwick::app;

namespace {

// The real game scene in a data folder of its own.
class PlayStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run side by side out of each other's
        // saves.
        dir = std::filesystem::temp_directory_path() /
              ("drenchwick-play-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        ParseResult parsed = ParseOptions({"--data-dir", dir.string()});
        ASSERT_TRUE(parsed.error.empty());
        session = std::make_unique<GameSession>(parsed.options);
        ASSERT_TRUE(session->Ok());
        app().SetScreenSize(engine::Vec2(540.0f, 960.0f));
        app().LoadScene(session->GameSceneIndex());
    }
    void TearDown() override {
        // The session goes first, so nothing it does while closing can write into the folder after
        // its removal.
        session.reset();
        std::filesystem::remove_all(dir);
    }
    engine::Application& app() { return session->App(); }

    // Stops early once the run has started. The result is the application's total frame count, not
    // the frames of this call, so it equals the frames run only on the first call of a test.
    int Run(PlayStarter& starter, int frames) {
        for (int i = 0; i < frames && !starter.Started(); ++i) {
            app().Tick(1.0f / 60.0f);
            starter.AfterFrame(app());
        }
        return static_cast<int>(app().Time().FrameCount());
    }

    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
};

} // namespace

TEST_F(PlayStarterTest, AScriptedStartPressesTheMenuButtonThroughThePointer) {
    PlayStarter starter(PlayStarter::Mode::Scripted);
    int frames = Run(starter, 120);
    ASSERT_TRUE(starter.Started());
    // At 1/60 second a tick, one second is 60 frames, so an earlier start would have skipped the
    // glide.
    EXPECT_GE(frames, 60) << "the run starts when the camera's one-second glide ends";
    EXPECT_EQ(starter.StartedBy(), PlayStarter::How::Button);
    EXPECT_STREQ(PlayStarter::Describe(starter.StartedBy()), "button");
    EXPECT_FALSE(app().Input().PointerHeld()) << "the press is let go";
}

TEST_F(PlayStarterTest, APlayerStartLeavesTheButtonToThePlayer) {
    PlayStarter starter(PlayStarter::Mode::Player);
    // Two seconds of frames, in which a scripted starter would have started.
    Run(starter, 120);
    EXPECT_FALSE(starter.Started()) << "nothing presses play for a person";

    // The real click, as the window feeds it.
    engine::Button* play = engine::UiSystem::FindButton(app().ActiveScene(), PlayStarter::kPlayButton);
    app().Input().SetPointerPosition(engine::UiSystem::ScreenCenter(*play));
    app().Input().SetPointerPressed(true);
    // One frame has to pass between press and release, so that the button sees the pointer down
    // before it sees it lifted.
    Run(starter, 1);
    app().Input().SetPointerPressed(false);
    // 90 frames are 1.5 seconds, enough for the one-second glide that follows the click.
    Run(starter, 90);
    EXPECT_TRUE(starter.Started());
    EXPECT_EQ(starter.StartedBy(), PlayStarter::How::Button);
}
