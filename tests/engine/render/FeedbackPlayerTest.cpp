/*
 * Checks that a player runs its feedbacks on one timeline driven by frame ticks, and that what
 * they change on a target or material returns to its old value at the end, on an early stop and on
 * deactivation. The fixture builds one application with a target away from the origin and scaled
 * to 2, so a reset to default values would be noticed. Tests typically add feedbacks, call
 * PlayFeedbacks, advance time and read the transform or colour. The last one leaves the player out
 * and drives two punches directly through Begin, Apply and End.
 */
#include "engine/render/FeedbackPlayer.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ColorFlashFeedback.h"
#include "engine/render/DelayFeedback.h"
#include "engine/render/Material.h"
#include "engine/render/ScalePunchFeedback.h"
#include "engine/render/ShakeFeedback.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

constexpr float kStep = 0.125f; // exact in binary, so sequence ends fall on frame ends

class FeedbackPlayerTest : public ::testing::Test {
protected:
    // app is fully built before this body runs, so its scene can be used here. The fixture keeps
    // plain pointers to the objects and never deletes them.
    FeedbackPlayerTest() {
        target = app.ActiveScene().CreateGameObject("target");
        target->GetTransform().SetLocalPosition(kHome);
        target->GetTransform().SetLocalScale(Vec3(2.0f));
        player = app.ActiveScene().CreateGameObject("feedback")->AddComponent<FeedbackPlayer>();
    }
    // Advances in whole frames, rounding up: Run(0.25f) ticks twice, and so does Run(0.2f). The
    // small margin stops a rounding error in seconds from adding a frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += kStep) {
            app.Tick(kStep);
        }
    }
    const Vec3 kHome{1.0f, 0.0f, 4.0f};
    Application app;
    GameObject* target = nullptr;
    FeedbackPlayer* player = nullptr;
};

} // namespace

TEST_F(FeedbackPlayerTest, SequencePlaysForItsLengthAndRestoresWhatItChanged) {
    auto material = std::make_shared<Material>("m", glm::vec4(0, 0, 1, 1));
    // The shake runs from 0 to 0.5 s. The delay holds back what is added after it, so the punch
    // runs from 0.25 to 0.75 s and the flash, with its own offset, from 0.375 to 0.625 s.
    player->Add<ShakeFeedback>(*target, 0.5f, 20.0f, 0.5f);
    player->Add<DelayFeedback>(0.25f);
    player->Add<ScalePunchFeedback>(*target, 0.5f, 0.5f);
    player->Add<ColorFlashFeedback>(material, glm::vec4(1.0f), 0.25f).SetOffset(0.125f);
    const float total = 0.25f + 0.5f; // the delay, then the punch outlasts the flash
    EXPECT_FLOAT_EQ(player->TotalDuration(), total);
    EXPECT_FALSE(player->IsPlaying());

    player->PlayFeedbacks();
    EXPECT_TRUE(player->IsPlaying());
    Run(kStep);
    EXPECT_NE(target->GetTransform().LocalPosition(), kHome) << "shaking";
    EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2.0f)) << "the punch waits for the delay";
    Run(0.375f - kStep); // 0.375 s in: punch and flash have started
    EXPECT_GT(target->GetTransform().LocalScale().x, 2.0f);
    EXPECT_NE(material->Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(player->IsPlaying());

    // Two frames, up to 0.625 s. By then the punch alone keeps the player playing.
    Run(total - 0.375f - kStep);
    EXPECT_TRUE(player->IsPlaying()) << "one frame before the end";
    Run(kStep);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(target->GetTransform().LocalPosition(), kHome);
    EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2.0f));
    EXPECT_EQ(material->Color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(FeedbackPlayerTest, ASilentPlayerCostsNoStepAndPlaysInFullWhenAskedAgain) {
    player->Add<ScalePunchFeedback>(*target, 0.5f, 0.5f);
    Run(kStep);
    EXPECT_TRUE(player->StepsPaused()) << "nothing to play";
    // The second round shows that a paused player wakes on PlayFeedbacks and that the first play
    // left nothing behind to shorten the next.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        player->PlayFeedbacks();
        EXPECT_FALSE(player->StepsPaused());
        Run(0.25f);
        EXPECT_GT(target->GetTransform().LocalScale().x, 2.0f) << "the punch goes on frame by frame";
        Run(0.25f);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2.0f));
        // The pause is checked one frame after the end, not on the last frame itself.
        Run(kStep);
        EXPECT_TRUE(player->StepsPaused());
    }
}

TEST_F(FeedbackPlayerTest, ShakeStaysWithinItsAmplitudeAndOnItsAxes) {
    const float amplitude = 0.3f;
    // The constant envelope keeps the shake at full strength, so the bound below is the bare
    // amplitude, with no decay to hide an overshoot.
    player->Add<ShakeFeedback>(*target, amplitude, 30.0f, 1.0f)
        .SetAxes(Vec3(1, 0, 1))
        .SetEnvelope(AnimationCurve::Constant(1.0f));
    player->PlayFeedbacks();
    float largest = 0.0f;
    // Seven frames reach 0.875 s of a 1 s shake; an eighth would end it and put the target back
    // home.
    for (int i = 0; i < 7; ++i) {
        app.Tick(kStep);
        Vec3 offset = target->GetTransform().LocalPosition() - kHome;
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(glm::length(offset), amplitude + 1e-5f);
        largest = std::max(largest, glm::length(offset));
    }
    // Without this, a shake that never moved the target would pass the bounds above.
    EXPECT_GT(largest, 0.0f);
}

TEST_F(FeedbackPlayerTest, AShakeDiesAwayOverItsDuration) {
    const float amplitude = 0.5f, duration = 3.0f;
    player->Add<ShakeFeedback>(*target, amplitude, 40.0f, duration).SetAxes(Vec3(1, 0, 1));
    player->PlayFeedbacks();
    // The widest swing in each third of the shake: its default envelope falls from full to nothing.
    float widest[3] = {0.0f, 0.0f, 0.0f};
    // 3 s in frames of 0.125 s makes 24, so frames 0 to 7, 8 to 15 and 16 to 23 fall into the
    // three thirds.
    const int steps = static_cast<int>(std::round(duration / kStep));
    for (int i = 0; i < steps; ++i) {
        app.Tick(kStep);
        const float reach = glm::length(target->GetTransform().LocalPosition() - kHome);
        const float t = static_cast<float>(i + 1) / static_cast<float>(steps);
        // t is the time at the end of the frame, and the bound gets one frame of slack: at i = 11,
        // t is 0.5 and the reach may be 0.5 * (0.5 + 1/24), about 0.27.
        EXPECT_LE(reach, amplitude * (1.0f - t + kStep / duration) + 1e-4f) << "within the falling envelope";
        float& third = widest[std::min(i * 3 / steps, 2)];
        third = std::max(third, reach);
    }
    EXPECT_GT(widest[0], widest[1]);
    EXPECT_GT(widest[1], widest[2]);
    Run(0.2f);
    EXPECT_EQ(target->GetTransform().LocalPosition(), kHome) << "and leaves the target where it was";
}

TEST_F(FeedbackPlayerTest, StoppingEarlyOrSwitchingOffRestoresAtOnce) {
    auto material = std::make_shared<Material>("m", glm::vec4(0.2f, 0.2f, 0.2f, 1));
    player->Add<ShakeFeedback>(*target, 1.0f, 10.0f, 2.0f);
    player->Add<ScalePunchFeedback>(*target, 1.0f, 2.0f);
    player->Add<ColorFlashFeedback>(material, glm::vec4(1, 0, 0, 1), 2.0f);

    player->PlayFeedbacks();
    Run(0.5f);
    // No tick runs between this call and the checks, so the restore must happen inside it. The
    // feedbacks last 2 s and are a quarter of the way through.
    player->StopFeedbacks();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(target->GetTransform().LocalPosition(), kHome);
    EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2.0f));
    EXPECT_EQ(material->Color(), glm::vec4(0.2f, 0.2f, 0.2f, 1));

    player->PlayFeedbacks();
    Run(0.5f);
    player->GetGameObject().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2.0f));
    EXPECT_EQ(material->Color(), glm::vec4(0.2f, 0.2f, 0.2f, 1));
}

TEST_F(FeedbackPlayerTest, ReplayingMidwayStartsFromTheRestoredValues) {
    player->Add<ScalePunchFeedback>(*target, 1.0f, 1.0f);
    // Each replay interrupts a punch at twice the base scale. Taking that as the new base would
    // give 4, then 8, then 16; restoring first keeps the peak at 4.
    for (int i = 0; i < 3; ++i) {
        player->PlayFeedbacks();
        Run(0.5f); // at the peak
    }
    EXPECT_LE(target->GetTransform().LocalScale().x, 2.0f * 2.0f + 1e-4f) << "punches do not stack";
    Run(1.0f);
    EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2.0f));
}

TEST_F(FeedbackPlayerTest, ShakeFollowsATargetMovedByTheGame) {
    player->Add<ShakeFeedback>(*target, 0.2f, 20.0f, 0.5f);
    player->PlayFeedbacks();
    Run(0.25f);
    const Vec3 moved(10.0f, 0.0f, -3.0f);
    // This write replaces both the home position and the offset the shake had added. The shake
    // must accept it as the new base: returning to the position seen at the start would undo the
    // move, and blindly subtracting the old offset would miss it.
    target->GetTransform().SetLocalPosition(moved); // the game's own movement
    Run(0.25f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(target->GetTransform().LocalPosition(), moved);
}

TEST_F(FeedbackPlayerTest, FlashOnAUiImageBlendsFromTheFlashColourBack) {
    auto* image = app.ActiveScene().CreateGameObject("icon")->AddComponent<Image>();
    const glm::vec4 base(0, 1, 0, 1);
    const glm::vec4 flash(1, 1, 1, 1);
    image->SetColor(base);
    player->Add<ColorFlashFeedback>(*image, flash, 0.5f);
    player->PlayFeedbacks();
    EXPECT_EQ(image->Color(), flash) << "at full flash as soon as it plays";
    Run(0.25f);
    // Red is the channel that shows the blend: it goes from 1 in the flash to 0 in the base, while
    // green is 1 in both.
    EXPECT_GT(image->Color().x, base.x);
    EXPECT_LT(image->Color().x, flash.x);
    Run(0.25f);
    EXPECT_EQ(image->Color(), base);
}

TEST_F(FeedbackPlayerTest, TargetsDestroyedMidwayAreLeftAlone) {
    player->Add<ShakeFeedback>(*target, 0.2f, 20.0f, 0.5f);
    player->PlayFeedbacks();
    // The run goes on past the shake's 0.5 s, so both its frame updates and its ending must cope
    // with the missing target. Do not read the fixture's pointer after this line.
    app.Destroy(target);
    Run(1.0f);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackPlayerTest, InactivePlayerRefusesToPlayWithOneWarning) {
    player->Add<DelayFeedback>(1.0f);
    player->GetGameObject().SetActive(false);
    // Capturing starts after the deactivation, so the count covers PlayFeedbacks and nothing
    // before it.
    LogCapture log;
    player->PlayFeedbacks();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A punch keeps the curve's values from its last play: whatever it played before (another
// frame rate, another curve), every scale it writes must be the one a new punch would write.
TEST_F(FeedbackPlayerTest, APunchPlayedAgainWritesWhatAFreshOneWould) {
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    struct Play {
        float step; // seconds a frame
        bool steep; // the curve set before this play
    };
    // The steep plays must stay last: kept is never given its first curve back, so a false after a
    // true would compare two different curves. The order covers a plain repeat, a change of frame
    // length and back, a change of curve, and the same curve set again.
    const Play plays[] = {{1.0f / 60.0f, false}, {1.0f / 60.0f, false}, {1.0f / 50.0f, false},
                          {1.0f / 60.0f, false}, {1.0f / 60.0f, true},  {1.0f / 60.0f, true}};
    GameObject* fresh = app.ActiveScene().CreateGameObject("fresh");
    ScalePunchFeedback kept(*target, 0.3f, 0.15f);
    int compared = 0;
    for (const Play& p : plays) {
        if (p.steep) {
            kept.SetCurve(steep);
        }
        // Built anew for each play, so it has no values from an earlier one to reuse.
        ScalePunchFeedback reference(*fresh, 0.3f, 0.15f);
        if (p.steep) {
            reference.SetCurve(steep);
        }
        target->GetTransform().SetLocalScale(Vec3(2.0f));
        fresh->GetTransform().SetLocalScale(Vec3(2.0f));
        kept.Begin(app);
        reference.Begin(app);
        for (float elapsed = 0.0f; elapsed < 0.15f; elapsed += p.step) {
            kept.Apply(elapsed);
            reference.Apply(elapsed);
            ASSERT_EQ(target->GetTransform().LocalScale(), fresh->GetTransform().LocalScale())
                << "at " << elapsed << " s, " << p.step << " s a frame" << (p.steep ? ", steep" : "");
            ++compared;
        }
        kept.End();
        reference.End();
    }
    // There are at least 9 frames a play at 1/60 s and 8 at 1/50 s, so the six plays make at least
    // 53 comparisons. This fails if the loop stops comparing.
    EXPECT_GT(compared, 40);
}
