/*
 * Tests the pause menu in the real scene: Escape and the on-screen button open it during a run,
 * and its own buttons resume, quit or lead to the settings. Pausing shows in two places, the
 * menu's IsOpen and the shared gamePaused variable, and they may differ, because other screens set
 * the variable too. Keys are fed through the input state one frame at a time, while buttons are
 * pressed through the UI test driver.
 */
#include "game/ui/PauseMenu.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/data/BoolVariable.h"
#include "game/data/GameSettings.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/player/Player.h"
#include "game/ui/SettingsPanel.h"
#include "support/GameSceneFixture.h"

#include <algorithm>

using namespace drenchwick;

namespace {

class PauseMenuTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        pause = app->ActiveScene().FindObjectOfType<PauseMenu>();
        ASSERT_NE(pause, nullptr);
    }

    // The key is down for one frame and up for the next, so two taps in a row are two presses and
    // not one long hold.
    void TapKey(engine::Key key) {
        app->Input().SetKey(key, true);
        Frames(1);
        app->Input().SetKey(key, false);
        Frames(1);
    }

    // Looks the button up in the active scene on each call, so it also works after a reload. A
    // button inside a switched-off panel counts as not visible.
    bool Visible(const char* name) {
        engine::Selectable* s = engine::UiSystem::FindSelectable(app->ActiveScene(), name);
        return s && s->GetGameObject().ActiveInHierarchy();
    }

    bool Paused() const { return assets.gamePaused->Value(); }

    PauseMenu* pause = nullptr;
};

TEST_F(PauseMenuTest, OpensOnlyDuringARunAndResumesWhereItWas) {
    TapKey(engine::Key::Escape); // in the menu: nothing to pause
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(Visible(PauseMenu::kPauseButton));

    PressPlay();
    ASSERT_FALSE(Paused());
    EXPECT_TRUE(Visible(PauseMenu::kPauseButton));

    TapKey(engine::Key::Escape);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_TRUE(Paused());
    Player* player = app->ActiveScene().FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    const engine::Vec3 where = player->GetTransform().Position();
    app->Input().SetKey(engine::Key::D, true);
    // The steering key is held for a whole second of frames, and the position is then compared
    // exactly, so even a tiny step fails the test.
    Frames(60);
    app->Input().SetKey(engine::Key::D, false);
    EXPECT_EQ(player->GetTransform().Position(), where) << "the firefighter walked while paused";

    TapKey(engine::Key::Escape);
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(Paused());

    engine::test::UiTestDriver driver(*app);
    ASSERT_TRUE(driver.Click(PauseMenu::kPauseButton));
    EXPECT_TRUE(pause->IsOpen());
    ASSERT_TRUE(driver.Click("ResumeButton"));
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(Paused());
}

// The card panel, the chest and the revive offer hold the game paused themselves; opening
// the pause menu over them and resuming would let the run go on under their screens.
TEST_F(PauseMenuTest, StaysShutWhileSomethingElseHoldsTheGamePaused) {
    PressPlay();
    assets.gamePaused->SetValue(true); // as the card panel does
    TapKey(engine::Key::Escape);
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_TRUE(Paused());
}

TEST_F(PauseMenuTest, QuitToMenuEndsTheRunAsALossAndReloadsTheMenu) {
    PressPlay();
    const int stage = assets.currentStageNumber->Value();
    const int attempts = StageCollectionData::GetAttemptsForStage(stage);
    const int loads = app->SceneLoadCount();
    engine::test::UiTestDriver driver(*app);
    TapKey(engine::Key::Escape);
    ASSERT_TRUE(driver.Click("QuitToMenuButton"));
    // Stops at the first reload, or after 240 frames if none comes, so a quit that does nothing
    // fails at the next assertion instead of hanging.
    for (int i = 0; i < 240 && app->SceneLoadCount() == loads; ++i) {
        Frames(1);
    }
    ASSERT_EQ(app->SceneLoadCount(), loads + 1) << "the menu was never reloaded";
    const auto& entries = analytics.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::MemoryAnalytics::Entry& e) {
        return e.progression && e.status == engine::ProgressionStatus::Fail;
    })) << "the quit was not reported as a failed level";
    EXPECT_EQ(assets.currentStageNumber->Value(), stage) << "a loss must not move the stage on";
    // The count may stay or grow, but the quit must not lose attempts already made.
    EXPECT_GE(StageCollectionData::GetAttemptsForStage(stage), attempts);
    Frames(2);
    EXPECT_TRUE(Visible("PlayButton"));
}

TEST_F(PauseMenuTest, SettingsChangedFromThePauseMenuAreSavedAndApplied) {
    PressPlay();
    engine::test::UiTestDriver driver(*app);
    TapKey(engine::Key::Escape);
    ASSERT_TRUE(driver.Click("PauseSettingsButton"));
    ASSERT_TRUE(Visible("MusicDown"));
    const float before = GameSettings::Current().musicVolume;
    ASSERT_TRUE(driver.Click("MusicDown"));
    // The stored value is expected to be 0 afterwards, so the test relies on screen shake being on
    // before this click.
    ASSERT_TRUE(driver.Click("ShakeToggle"));

    // The default of -1 is no valid result here, so a setting that was never written fails the
    // check. One press lowers the volume by 0.1.
    EXPECT_NEAR(prefs.GetFloat(GameSettings::kMusicVolume, -1.0f), before - 0.1f, 1e-5f);
    EXPECT_EQ(prefs.GetInt(GameSettings::kScreenShake, -1), 0);
    EXPECT_NEAR(app->Mixer().ChannelVolume(engine::AudioMixer::Channel::Music), before - 0.1f, 1e-5f);

    TapKey(engine::Key::Escape); // leaves the settings, back on the pause menu
    EXPECT_FALSE(Visible("MusicDown"));
    EXPECT_TRUE(pause->IsOpen());
}

} // namespace
