/*
 * Drives a HapticFeedback through the OnEffectApplied event of a WeaponAOE on the same object and
 * reads the outcome from an in-memory haptics service. The fixture installs that service on the
 * app before each test and Make builds the pair, so a test only raises the event, then looks at
 * the recorded pops and at the running EffectCount.
 */
#include "game/effects/HapticFeedback.h"
#include "engine/services/MemoryHaptics.h"
#include "game/data/GameSettings.h"
#include "game/weapons/WeaponAOE.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {

// An endless effect that touches nothing: only its OnEffectApplied matters here.
class QuietEffect : public WeaponAOE {
public:
    float EffectDuration() const override { return 0.0f; }
    float EffectRate() const override { return 1.0f; }
    void ApplyEffect(EnemyBase*) override {}
};

class HapticFeedbackTest : public test::GameTest {
protected:
    void SetUp() override { app->SetHaptics(&haptics); }
    // The service is a member of the fixture, so the app has to let go of it before the fixture is
    // destroyed.
    void TearDown() override { app->SetHaptics(nullptr); }
    HapticFeedback* Make(int effectsToVibrate) {
        engine::GameObject* volume = app->ActiveScene().CreateGameObject("Volume");
        aoe = volume->AddComponent<QuietEffect>();
        auto* haptic = volume->AddComponent<HapticFeedback>();
        haptic->m_EffectsToVibrate = effectsToVibrate;
        Frames(1);
        return haptic;
    }
    engine::MemoryHaptics haptics;
    WeaponAOE* aoe = nullptr;
};

} // namespace

TEST_F(HapticFeedbackTest, EveryFewAppliedEffectsGiveOnePop) {
    struct Case {
        int every;
        int applied;
        std::size_t pops;
        float left;
    };
    // With a pop every 5 effects, 12 effects pop at the 5th and the 10th and leave 2 on the
    // counter, while 4 give no pop and stay counted.
    for (const Case& c :
         {Case{5, 4, 0, 4.0f}, Case{5, 5, 1, 0.0f}, Case{5, 12, 2, 2.0f}, Case{1, 3, 3, 0.0f}}) {
        // The service and the scene are shared by the cases, so earlier pops are cleared here;
        // volumes from earlier cases stay silent because aoe points at the newest one.
        haptics.Clear();
        HapticFeedback* haptic = Make(c.every);
        EXPECT_GE(haptics.Initializations(), 1) << "the service is readied before the first pop";
        for (int i = 0; i < c.applied; ++i) {
            aoe->OnEffectApplied.Raise();
        }
        EXPECT_EQ(haptics.Played().size(), c.pops) << c.every << " / " << c.applied;
        EXPECT_FLOAT_EQ(haptic->EffectCount, c.left);
        for (engine::HapticsService::Pattern p : haptics.Played()) {
            EXPECT_STREQ(engine::ToText(p), "pop");
        }
    }
}

TEST_F(HapticFeedbackTest, NoPopsOnceThePlayerTurnsVibrationOff) {
    GameSettings::Values off = GameSettings::Current();
    off.haptics = false;
    GameSettings::Set(off);
    HapticFeedback* haptic = Make(1);
    aoe->OnEffectApplied.Raise();
    aoe->OnEffectApplied.Raise();
    EXPECT_TRUE(haptics.Played().empty());
    EXPECT_FLOAT_EQ(haptic->EffectCount, 0.0f) << "the count goes on as before";
}
