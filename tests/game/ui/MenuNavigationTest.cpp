#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiSystem.h"
#include "game/data/BoolVariable.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"
#include "support/GameSceneFixture.h"

#include <string>

using namespace drenchwick;

namespace {

// Keyboard and gamepad menus through the real scene: the keys arrive as a front end feeds them.
class MenuNavigationTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        navigator = app->ActiveScene().FindObjectOfType<engine::UiNavigator>();
        ASSERT_NE(navigator, nullptr);
    }

    void Tap(engine::Key key) {
        app->Input().SetKey(key, true);
        Frames(1);
        app->Input().SetKey(key, false);
        Frames(1);
    }

    std::string FocusName() const {
        engine::Selectable* s = navigator->Focused();
        return s ? s->GetGameObject().Name() : "nothing";
    }

    bool Showing(const char* name) {
        engine::Selectable* s = engine::UiSystem::FindSelectable(app->ActiveScene(), name);
        return s && s->GetGameObject().ActiveInHierarchy();
    }

    engine::UiNavigator* navigator = nullptr;
};

TEST_F(MenuNavigationTest, ArrowsMoveTheFocusDownTheMenuAndEnterPressesIt) {
    EXPECT_EQ(FocusName(), "nothing");
    Tap(engine::Key::DownArrow); // the first key shows the focus on the first button
    EXPECT_EQ(FocusName(), "PlayButton");
    Tap(engine::Key::DownArrow);
    EXPECT_EQ(FocusName(), "ShopButton");
    Tap(engine::Key::DownArrow);
    EXPECT_EQ(FocusName(), "SettingsButton");
    Tap(engine::Key::DownArrow); // the edge: it stays
    EXPECT_EQ(FocusName(), "SettingsButton");
    Tap(engine::Key::UpArrow);
    EXPECT_EQ(FocusName(), "ShopButton");

    Tap(engine::Key::GamepadA);
    Frames(30);
    EXPECT_TRUE(Showing("BackButton")) << "A on UPGRADES did not open the shop";
}

// A screen over the menu keeps the focus to itself: nothing under the settings panel is reached.
TEST_F(MenuNavigationTest, TheFocusStaysOnTheScreenOnTop) {
    Tap(engine::Key::Tab);
    Tap(engine::Key::Tab);
    Tap(engine::Key::Tab);
    ASSERT_EQ(FocusName(), "SettingsButton");
    Tap(engine::Key::Enter);
    ASSERT_TRUE(Showing("MusicDown"));
    for (int i = 0; i < 12; ++i) {
        Tap(i % 3 == 0 ? engine::Key::Tab : engine::Key::DownArrow);
        const std::string name = FocusName();
        EXPECT_TRUE(name != "PlayButton" && name != "ShopButton" && name != "SettingsButton")
            << "the focus reached " << name << " under the settings panel";
    }
    Tap(engine::Key::GamepadB); // B leaves the settings
    EXPECT_FALSE(Showing("MusicDown"));
}

TEST_F(MenuNavigationTest, GamepadStartPausesARunAndThePointerHidesTheFocus) {
    PressPlay();
    Tap(engine::Key::DownArrow); // during a run the arrows steer: the pause button is not a stop
    EXPECT_EQ(FocusName(), "nothing");
    Tap(engine::Key::GamepadStart);
    PauseMenu* pause = app->ActiveScene().FindObjectOfType<PauseMenu>();
    ASSERT_TRUE(pause->IsOpen());
    Tap(engine::Key::DownArrow);
    EXPECT_EQ(FocusName(), "ResumeButton");
    Tap(engine::Key::DownArrow);
    EXPECT_EQ(FocusName(), "PauseSettingsButton");

    app->Input().SetPointerPosition({5.0f, 5.0f});
    app->Input().SetPointerPressed(true);
    Frames(1);
    app->Input().SetPointerPressed(false);
    Frames(1);
    EXPECT_EQ(FocusName(), "nothing");

    Tap(engine::Key::GamepadStart);
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(assets.gamePaused->Value());
}

} // namespace
