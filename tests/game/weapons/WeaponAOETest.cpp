/*
 * Covers the damage areas with a tracker filled by hand, so no physics overlap is needed. A
 * tracked enemy is hit on entry by the water hose volume and again on each tick, and the dummy
 * enemy counts these hits. The timing tests step frames and compare counts, while the others check
 * how upgrade values combine: by adding what exceeds 1 for most bonuses, and by multiplying for
 * the tsunami's damage.
 */
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/WeaponAOESprinkler.h"
#include "game/weapons/WeaponAOETsunami.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "game/weapons/WeaponTarget.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {

// Counts calls to TakeDamage and still passes the damage on, so enemies lose life and die as
// usual.
struct Dummy : EnemyBase {
    int hits = 0;
    void TakeDamage(float d) override {
        ++hits;
        EnemyBase::TakeDamage(d);
    }
};

// Makes a named upgrade asset with two levels and sets it to the second, which holds the given
// value. Level 0 keeps its default.
template <class T> T* Passive(engine::ResourceStore& r, const std::string& name, float value) {
    auto* u = r.Asset<T>(name);
    u->m_Levels.resize(2);
    u->m_Levels[1].m_Value = value;
    u->SetLevel(1);
    return u;
}

class WeaponAOETest : public test::GameTest {
protected:
    void SetUp() override {
        paused = app->Resources().Asset<BoolVariable>("Paused");
        hose = app->Resources().Asset<UpgradeDataWeaponWaterHose>("Hose");
        // Both levels tick every 0.5 seconds; level 1, the one in use, deals 4 damage.
        hose->m_Levels = {{{}, 1, 0.5f, 0.0f}, {{}, 1, 0.5f, 4.0f}};
        hose->SetLevel(1);
    }
    Dummy* Enemy(float life = 1000.0f) {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Enemy");
        // The object is switched off while it is built so that the life is set before the enemy is
        // enabled.
        o->SetActive(false);
        auto* e = o->AddComponent<Dummy>();
        e->m_MaxLife = life;
        o->SetActive(true);
        return e;
    }
    // Builds the volume while inactive, so that its pause flag and upgrade are in place when it
    // wakes. It also stores the new tracker in the fixture, replacing an earlier one.
    WeaponAOEWaterHose* Volume() {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Volume");
        o->SetActive(false);
        tracker = o->AddComponent<WeaponTarget>();
        auto* v = o->AddComponent<WeaponAOEWaterHose>();
        v->m_GamePaused = paused;
        v->m_WeaponUpgrade = hose;
        o->SetActive(true);
        return v;
    }
    BoolVariable* paused = nullptr;
    UpgradeDataWeaponWaterHose* hose = nullptr;
    WeaponTarget* tracker = nullptr;
};

} // namespace

TEST_F(WeaponAOETest, BonusFactorAddsTheExcessesOverOne) {
    auto* run = Passive<UpgradeDataPassive>(app->Resources(), "Run", 1.5f);
    auto* permanent = Passive<UpgradeDataPermanentPassive>(app->Resources(), "Permanent", 1.2f);
    // 1 + 0.5 + 0.2 gives 1.7, where multiplying would give 1.8. A missing upgrade adds nothing.
    EXPECT_FLOAT_EQ(BonusFactor(run, permanent), 1.7f);
    EXPECT_FLOAT_EQ(BonusFactor(nullptr, nullptr), 1.0f);
}

TEST_F(WeaponAOETest, EntryHitThenOneHitPerTickWhileInside) {
    WeaponAOEWaterHose* volume = Volume();
    Dummy* e = Enemy();
    Frames(1);
    tracker->AddEnemy(e);
    EXPECT_EQ(e->hits, 1) << "hit the moment it is admitted";
    int applied = 0;
    volume->OnEffectApplied.Add(this, 0, [&] { ++applied; });
    // With the first frame this makes 32 frames, about 0.53 s, just past the tick at 0.5 s.
    Frames(31); // first tick 0.5 s after activation
    EXPECT_EQ(e->hits, 2);
    EXPECT_EQ(applied, 1);
    paused->SetValue(true);
    Frames(90);
    EXPECT_EQ(e->hits, 2) << "no ticks while paused";
    Dummy* late = Enemy();
    tracker->AddEnemy(late);
    EXPECT_EQ(late->hits, 1) << "entry hits still happen while paused";
    paused->SetValue(false);
    // Leaving out the pause, 63 frames or 1.05 s have now run, which takes in the tick at 1.0 s.
    Frames(31);
    EXPECT_EQ(e->hits, 3);
    // Two enemies are inside by now, yet the event has been raised twice in all: once for a tick,
    // not once for each enemy.
    EXPECT_EQ(applied, 2);
}

TEST_F(WeaponAOETest, AnEmptyTickRaisesNothingAndFasterAttacksTightenLaterTicks) {
    WeaponAOEWaterHose* volume = Volume();
    int applied = 0;
    volume->OnEffectApplied.Add(this, 0, [&] { ++applied; });
    Frames(40);
    EXPECT_EQ(applied, 0);
    Dummy* e = Enemy();
    tracker->AddEnemy(e);
    auto* speed = Passive<UpgradeDataPassive>(app->Resources(), "Speed", 2.0f); // halves the interval
    // The new speed arrives at about 0.67 s, inside an interval that already runs to 1.0 s and
    // keeps its length; only the ones after it shrink to 0.25 s.
    volume->m_AttackSpeedUpgrade = speed;
    Frames(30); // the tick at 1.0 s, then ticks every 0.25 s
    int hitsAtOne = e->hits;
    // This goes from about 1.17 s to 1.43 s and holds only the tick at 1.25 s; the next 15 frames
    // end near 1.68 s and hold only the one at 1.5 s.
    Frames(16);
    EXPECT_EQ(e->hits, hitsAtOne + 1);
    Frames(15);
    EXPECT_EQ(e->hits, hitsAtOne + 2);
}

TEST_F(WeaponAOETest, KillsInsideATickDoNotDerailTheWalk) {
    Volume();
    std::vector<Dummy*> enemies;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(Enemy(i % 2 == 0 ? 6.0f : 1000.0f)); // the entry hit of 4 leaves 2
        tracker->AddEnemy(enemies.back());
    }
    // The tick deals 4 to the three enemies with 2 life left, and each death takes an entry out of
    // the list being walked. Two hits on all five show that none was skipped or struck twice.
    Frames(32);
    EXPECT_EQ(tracker->EnemiesInRange().size(), 2u) << "three died in the tick and left the list";
    for (Dummy* e : enemies) {
        EXPECT_EQ(e->hits, 2);
    }
}

TEST_F(WeaponAOETest, TsunamiMultipliesWhereOthersAdd) {
    auto* tsunami = app->Resources().Asset<UpgradeDataWeaponTsunami>("Tsunami");
    tsunami->m_Levels = {{{}, 0.0f, 10.0f}, {{}, 20.0f, 10.0f}};
    tsunami->SetLevel(1);
    engine::GameObject* o = app->ActiveScene().CreateGameObject("Wave");
    o->AddComponent<WeaponTarget>();
    auto* wave = o->AddComponent<WeaponAOETsunami>();
    wave->m_Upgrade = tsunami;
    wave->m_DamageBonus = Passive<UpgradeDataPassive>(app->Resources(), "Damage", 1.5f);
    wave->m_DamageBonusPermanent =
        Passive<UpgradeDataPermanentPassive>(app->Resources(), "PermanentDamage", 1.2f);
    // 20 × 1.5 × 1.2 gives 36; adding the excesses would give 20 × 1.7, or 34.
    EXPECT_FLOAT_EQ(wave->WaveDamage(), 36.0f);
}

TEST_F(WeaponAOETest, SprinklerScalesByThreeAddedExcesses) {
    auto* sprinkler = app->Resources().Asset<UpgradeDataWeaponSprinkler>("Sprinkler");
    sprinkler->m_Levels = {{{}, 1.0f, 0.0f, 1.0f}, {{}, 1.0f, 3.0f, 1.2f}};
    engine::GameObject* o = app->ActiveScene().CreateGameObject("Sprinkler");
    o->SetActive(false);
    o->GetTransform().SetLocalScale(engine::Vec3(2.0f));
    o->AddComponent<WeaponTarget>();
    auto* s = o->AddComponent<WeaponAOESprinkler>();
    s->m_WeaponUpgrade = sprinkler;
    // Set up by hand and not through Passive, because it has to start at level 0 and be raised
    // while the sprinkler is active.
    auto* range = app->Resources().Asset<UpgradeDataPassive>("Range");
    range->m_Levels.resize(2);
    range->m_Levels[1].m_Value = 1.1f;
    s->m_RangeUpgrade = range;
    s->m_RangeUpgradePermanent =
        Passive<UpgradeDataPermanentPassive>(app->Resources(), "PermanentRange", 1.05f);
    o->SetActive(true);
    Frames(1);
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 2.0f * 1.05f, 1e-5f);
    sprinkler->Upgrade(); // level range 1.2
    range->Upgrade();     // run range 1.1
    // The factor is 1 + 0.05 + 0.2 + 0.1, or 1.35, so the scale is 2.7. It applies to the starting
    // scale of 2 and not to the 2.1 reached before, and it must be in place without another frame.
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 2.0f * (0.05f + 0.2f + 1.1f), 1e-5f);
}
