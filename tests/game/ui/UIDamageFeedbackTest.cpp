/*
 * Steps a damage flash frame by frame, reading the overlay's strength from its material and the
 * vignette's from the alpha of its colour. The strength rises to 1, holds, falls to 0, and then
 * the overlay is switched off; the vignette keeps a fixed share of it while rising but fades by
 * less. Most tests build this UI alone, and the last one uses the whole scene, where a hit on the
 * player sets off the flash.
 */
#include "game/ui/UIDamageFeedback.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerLife.h"
#include "game/ui/DamageFeedbackUi.h"
#include "support/GameSceneFixture.h"

#include <algorithm>

using namespace drenchwick;

namespace {

class UIDamageFeedbackTest : public test::GameTest {
protected:
    void SetUp() override {
        feedback = DamageFeedbackUi::Build(app->ActiveScene());
        Frames(1);
    }
    float Overlay() const { return feedback->ScreenFeedbackMaterial->GetFloat(UIDamageFeedback::c_Alpha); }
    float Vignette() const { return feedback->m_ScreenVignette->Color().w; }
    bool Shown() const { return feedback->m_ScreenFeedback->GetGameObject().ActiveInHierarchy(); }

    UIDamageFeedback* feedback = nullptr;
};

} // namespace

TEST_F(UIDamageFeedbackTest, AHitRisesHoldsAndFallsThenHidesTheOverlay) {
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);
    feedback->PlayerTakeDamage();
    EXPECT_TRUE(Shown());
    Frames(9); // half the 0.3 s rise
    EXPECT_NEAR(Overlay(), 0.5f, 0.06f);
    EXPECT_NEAR(Vignette(), Overlay() * UIDamageFeedback::c_VignettePeak, 1e-4f);
    // 21 frames in all, past the 18 that a rise of 0.3 s takes at 60 frames a second.
    Frames(12);
    EXPECT_FLOAT_EQ(Overlay(), 1.0f);
    EXPECT_FLOAT_EQ(Vignette(), 0.35f);
    // Frame 33: the rise ended at about 18 and the hold lasts until about 36.
    Frames(12); // held for 0.3 s
    EXPECT_FLOAT_EQ(Overlay(), 1.0f);
    Frames(12);
    EXPECT_LT(Overlay(), 1.0f);
    EXPECT_GT(Overlay(), 0.0f);
    EXPECT_LT(Vignette(), 0.35f);
    Frames(20);
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);
    EXPECT_NEAR(Vignette(), 0.23f, 0.01f) << "the vignette fades by 0.12 while the overlay falls";
    EXPECT_FALSE(Shown()) << "the overlay, and the vignette with it, are hidden at the end";
}

TEST_F(UIDamageFeedbackTest, AHitDuringTheFallRisesAgainFromWhereTheOverlayIs) {
    feedback->PlayerTakeDamage();
    Frames(21 + 18 + 9); // risen, held, half fallen
    float before = Overlay();
    // The second hit must land in the middle of the fall; at either end the checks below would
    // prove little.
    ASSERT_GT(before, 0.2f);
    ASSERT_LT(before, 0.8f);
    feedback->PlayerTakeDamage();
    EXPECT_GE(Overlay(), before) << "it never drops back to nothing first";
    Frames(1);
    EXPECT_GT(Overlay(), before);
    EXPECT_NEAR(Vignette(), Overlay() * UIDamageFeedback::c_VignettePeak, 1e-4f);
    // With the frame above this makes 13, fewer than the 18 of a rise from nothing.
    Frames(12);
    EXPECT_FLOAT_EQ(Overlay(), 1.0f) << "a shorter rise from the current strength";
}

TEST_F(UIDamageFeedbackTest, TenHitsWithinAFlashKeepTheOverlayFullUntilTheyStop) {
    feedback->PlayerTakeDamage();
    // Lets the first rise finish, so that lowest does not record its weak start.
    Frames(20);
    float lowest = 1.0f;
    for (int i = 0; i < 10; ++i) {
        feedback->PlayerTakeDamage();
        // Hits come 15 frames apart, 0.25 s, which is less than the 0.3 s hold, so a hold renewed
        // by each hit never runs out.
        for (int f = 0; f < 15; ++f) {
            Frames(1);
            lowest = std::min(lowest, Overlay());
        }
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    Frames(60);
    EXPECT_FALSE(Shown());
}

class UIDamageFeedbackSceneTest : public test::GameSceneTest {};

TEST_F(UIDamageFeedbackSceneTest, ThePlayersHitFlashesTheScreenWithoutTakingThePointer) {
    LoadContent();
    StartScene();
    auto* feedback = app->ActiveScene().FindObjectOfType<UIDamageFeedback>();
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(feedback->PlayerLife, nullptr);
    PressPlay();
    feedback->PlayerLife->TakeDamage(1.0f);
    Frames(5);
    ASSERT_TRUE(feedback->m_ScreenFeedback->GetGameObject().ActiveInHierarchy());
    EXPECT_GT(feedback->ScreenFeedbackMaterial->GetFloat(UIDamageFeedback::c_Alpha), 0.0f);
    EXPECT_FALSE(app->Ui().Raycast(app->ScreenSize() * 0.5f)) << "the flash lets the steering finger through";
}
