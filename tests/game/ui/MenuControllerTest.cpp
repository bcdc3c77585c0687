/*
 * Drives the real scene's menu by clicking its buttons and stepping frames, then checks which
 * panels are active, where the camera rig stands and when the run begins. SetUp finds the menu
 * controller and subscribes to the start event, so startedAt stays at -1 until a run starts and
 * then holds the game time of that moment. Panels take time to leave and block clicks meanwhile,
 * so the tests either wait for a button with WaitFor or step a number of frames chosen to land
 * before or after a transition's end.
 */
#include "game/ui/MenuController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/IntSaveVariable.h"
#include "game/strydle/CameraFollow.h"
#include "game/ui/PanelTransition.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;

namespace {

class MenuControllerTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        // The number tells this handler apart from others the same test adds: a test below adds
        // its own as 2 and removes just that one.
        controller->OnGameStarted.Add(this, 1, [this] { startedAt = app->Time().Time(); });
        menu = app->ActiveScene().FindObjectOfType<MenuController>();
        // A fatal failure here keeps the test body from running, so the tests use menu without
        // checking it again.
        ASSERT_NE(menu, nullptr);
    }
    bool Clickable(const char* name) {
        engine::Button* b = engine::UiSystem::FindButton(app->ActiveScene(), name);
        return b && engine::UiSystem::CanClick(*b);
    }
    // A click that passes does not prove that the button reacted: a test below clicks a button on
    // a leaving panel and expects its handler not to run.
    void Click(const char* name) { ASSERT_TRUE(driver.Click(name)) << name; }
    // Frames until the button can take a press; false if it never can within the limit.
    bool WaitFor(const char* name, int limit = 180) {
        // The button is checked before a frame is stepped, so one that is ready already costs no
        // time.
        for (int i = 0; i < limit; ++i) {
            if (Clickable(name)) {
                return true;
            }
            Frames(1);
        }
        return false;
    }

    MenuController* menu = nullptr;
    float startedAt = -1.0f;
    // Built together with the fixture, before SetUp runs, so app must exist as soon as the base
    // class is constructed.
    engine::test::UiTestDriver driver{*app};
};

} // namespace

TEST_F(MenuControllerTest, ShopAndBackThenPlayHidesEveryPanel) {
    Click("ShopButton");
    Frames(2);
    Click("BackButton");
    ASSERT_TRUE(WaitFor("PlayButton"));
    Click("PlayButton");
    Frames(120);
    EXPECT_GE(startedAt, 0.0f);
    EXPECT_FALSE(menu->m_MainMenuContainer->ActiveSelf());
    EXPECT_FALSE(menu->m_UpgradeMenuContainer->ActiveSelf());
}

TEST_F(MenuControllerTest, TheCameraWaitsAtTheMenuPoseAndTheRunStartsWhenItArrives) {
    engine::Transform& rig = menu->m_CameraObject->GetTransform();
    auto* follow = menu->m_CameraObject->GetComponent<CameraFollow>();
    Frames(30);
    EXPECT_FALSE(follow->Enabled());
    EXPECT_NEAR(glm::distance(rig.Position(), menu->m_CameraMenuPosition->Position()), 0.0f, 1e-4f);
    EXPECT_FALSE(menu->m_GameHUDContainer && menu->m_GameHUDContainer->ActiveSelf());

    Click("ShopButton");
    Frames(5);
    Click("ShopPlayButton");
    float pressedAt = app->Time().Time();
    // At 60 frames a second this is about 0.83 s after the press, short of the one-second camera
    // move; the 20 frames after it bring the total to about 1.17 s, past the arrival.
    Frames(50);
    EXPECT_LT(startedAt, 0.0f) << "no run before the camera arrives";
    Frames(20);
    ASSERT_GE(startedAt, 0.0f);
    EXPECT_NEAR(startedAt - pressedAt, 1.0f, 0.05f);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_NEAR(glm::distance(rig.Position(), menu->m_CameraGamePosition->Position()), 0.0f, 1e-3f);
    Frames(40);
    EXPECT_FALSE(menu->m_MainMenuContainer->ActiveSelf());
    EXPECT_FALSE(menu->m_UpgradeMenuContainer->ActiveSelf());
}

TEST_F(MenuControllerTest, GoingBackWhileTheMenuHidesShowsItOnlyOnceTheHideIsOver) {
    Click("ShopButton"); // two frames: press and release
    float openedAt = app->Time().Time();
    Frames(10);
    Click("BackButton");
    ASSERT_TRUE(menu->m_MainMenuContainer->ActiveSelf()) << "still hiding";
    // It goes away when its half-second hide ends and comes back on the next frame.
    bool wentAway = false;
    float backAt = -1.0f;
    // The menu is active when the loop begins, so being active counts as a return only after it
    // has been seen inactive. The loop ends at the first return or after 60 frames.
    for (int i = 0; i < 60 && backAt < 0.0f; ++i) {
        Frames(1);
        if (!menu->m_MainMenuContainer->ActiveSelf()) {
            wentAway = true;
        } else if (wentAway) {
            backAt = app->Time().Time();
        }
    }
    EXPECT_TRUE(wentAway);
    ASSERT_GE(backAt, 0.0f);
    EXPECT_GE(backAt - openedAt, 0.5f);
    EXPECT_LT(backAt - openedAt, 0.6f);
    Frames(60);
    EXPECT_FALSE(menu->m_UpgradeMenuContainer->ActiveSelf()) << "the shop has hidden";
    EXPECT_TRUE(Clickable("PlayButton"));
}

TEST_F(MenuControllerTest, RepeatedPressesNeitherBringTheMenuBackNorStartTwice) {
    int starts = 0;
    controller->OnGameStarted.Add(this, 2, [&starts] { ++starts; });
    Click("ShopButton");
    Frames(40); // the menu has hidden
    Click("BackButton");
    Click("BackButton"); // the shop is still on screen while it hides
    ASSERT_TRUE(WaitFor("PlayButton"));
    Click("PlayButton");
    Click("PlayButton"); // the menu is still on screen while it hides
    Frames(120);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(menu->m_MainMenuContainer->ActiveSelf())
        << "no waiting show brings the menu back over the run";
    EXPECT_EQ(assets.totalAttempts->Value(), 1);
    // The handler refers to the local counter, so it has to go before that counter does.
    controller->OnGameStarted.Remove(this, 2);
}

TEST_F(MenuControllerTest, ReopeningTheShopRightAfterGoingBackKeepsItOpen) {
    Click("ShopButton");
    Frames(40);
    Click("BackButton");
    ASSERT_TRUE(WaitFor("ShopButton"));
    Click("ShopButton"); // within the second the shop takes to hide
    // Two seconds outlast the hide that was under way, so a hide that was not cancelled would have
    // switched the shop off by now.
    Frames(120);
    EXPECT_TRUE(menu->m_UpgradeMenuContainer->ActiveSelf());
    EXPECT_FALSE(menu->m_MainMenuContainer->ActiveSelf());
    EXPECT_TRUE(Clickable("BackButton"));
}

TEST_F(MenuControllerTest, APanelOnItsWayOutSlidesAwayAndTakesNoClick) {
    Click("ShopButton");
    Frames(40);
    auto* shop = menu->m_UpgradeMenuContainer;
    auto* group = shop->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Taken while the shop is at rest, as the reference for both the slide down and the exact
    // return.
    const engine::Vec2 rest = shop->GetComponent<engine::RectTransform>()->AnchoredPosition();
    int backs = 0;
    // Added beside the handler that the button already has, to count the presses that really reach
    // it.
    engine::UiSystem::FindButton(app->ActiveScene(), "BackButton")->OnClick().Add(this, 9, [&backs] {
        ++backs;
    });
    Click("BackButton");
    EXPECT_EQ(backs, 1);
    Frames(5);
    ASSERT_TRUE(shop->ActiveSelf()) << "still on screen while it leaves";
    EXPECT_FALSE(Clickable("BackButton"));
    Click("BackButton");
    EXPECT_EQ(backs, 1) << "a leaving panel takes no click";
    Click("ShopButton"); // the menu is back underneath, but the shop still shows over it
    EXPECT_TRUE(shop->GetComponent<PanelTransition>()->IsHiding()) << "nor lets it through while it shows";
    Frames(10);
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_LT(shop->GetComponent<engine::RectTransform>()->AnchoredPosition().y, rest.y) << "it slides down";

    ASSERT_TRUE(WaitFor("ShopButton"));
    Frames(70); // gone, and switched off
    EXPECT_FALSE(shop->ActiveSelf());
    Click("ShopButton");
    Frames(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "shown again, it is whole";
    EXPECT_EQ(shop->GetComponent<engine::RectTransform>()->AnchoredPosition(), rest);
    EXPECT_TRUE(Clickable("BackButton"));
}
