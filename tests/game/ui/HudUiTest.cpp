/*
 * Checks where the in-game display sits on the canvas and how the player's health bar behaves on
 * it. The fixture starts the scene but no run, so a test can see the display both before and after
 * StartPausedRun.
 */
#include "game/ui/HudUi.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerLife.h"
#include "support/HudFixture.h"

#include <vector>

using namespace drenchwick;

namespace {

class HudUiTest : public test::HudTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        engine::GameObject* canvas = app->ActiveScene().Find("GameCanvas");
        ASSERT_NE(canvas, nullptr);
        // More than one child is required, or being first would say nothing about lying under the
        // panels.
        ASSERT_GT(canvas->GetTransform().ChildCount(), 1);
        hud = &canvas->GetTransform().Child(0)->Owner();
    }
    engine::GameObject* hud = nullptr;
};

TEST_F(HudUiTest, TheDisplayDrawsUnderTheCanvasPanelsAndTakesNoPresses) {
    EXPECT_EQ(hud->Name(), HudUi::kRoot) << "first child of the canvas, so every panel covers it";
    std::vector<engine::Image*> images;
    hud->GetComponentsInChildren(images, true);
    // Without this an empty list would let the loop pass having checked nothing.
    ASSERT_FALSE(images.empty());
    for (engine::Image* image : images) {
        EXPECT_FALSE(image->RaycastTarget()) << image->GetGameObject().Name();
    }
}

TEST_F(HudUiTest, ThePlayersHealthBarShowsWithTheRunAndFollowsTheLife) {
    auto* life = app->ActiveScene().FindObjectOfType<PlayerLife>();
    ASSERT_NE(life, nullptr);
    ASSERT_NE(life->m_HealthFill, nullptr);
    ASSERT_NE(life->m_HealthBackFill, nullptr);
    ASSERT_NE(life->m_HealthCanvas, nullptr);
    EXPECT_TRUE(life->m_HealthCanvas->GetTransform().IsChildOf(hud->GetTransform()));
    EXPECT_FALSE(life->m_HealthCanvas->ActiveSelf()) << "hidden until the run starts";

    StartPausedRun();
    EXPECT_TRUE(life->m_HealthCanvas->ActiveInHierarchy());
    // A quarter of the life is lost: the front layer shows 0.75 at once, while the back one is
    // still full and gets there within half a second.
    life->TakeDamage(life->MaxLife() * 0.25f);
    EXPECT_NEAR(life->m_HealthFill->FillAmount(), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(life->m_HealthBackFill->FillAmount(), 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(life->m_HealthBackFill->FillAmount(), 0.75f, 1e-5f);
}

} // namespace
