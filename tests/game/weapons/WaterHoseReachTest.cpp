/*
 * Checks where the hose's water reaches and that two shortcuts in the jet change nothing: the
 * stream line's own reading of its points and the range kept between frames. Taking the hose
 * upgrade creates the jets, and the tests then place enemies relative to the nozzle or change
 * levels and positions under a running jet. Reach is judged by lost life after some frames, while
 * the shortcuts are compared bit for bit with a value worked out on the spot. A parameterised test
 * also covers how objects under a jet are reset.
 */
#include <cstring>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "game/effects/ChainLine.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WeaponWaterHose.h"
#include "support/WeaponSceneFixture.h"

using namespace drenchwick;

namespace {

class WaterHoseReachTest : public test::WeaponSceneTest {
protected:
    // Takes one level of the hose and runs a frame before looking for the jets. It returns the
    // first jet, or null when there is no hose or it has no jets, so callers assert on the result
    // first.
    WaterJet* TakeHose() {
        content.upgrades.waterHose->Upgrade();
        Frames(1);
        auto* hose = Find<WeaponWaterHose>();
        return hose && !hose->WaterJets.empty() ? hose->WaterJets[0] : nullptr;
    }
    // A point on the ground `distance` straight ahead of the nozzle (negative: behind it).
    engine::Vec3 AheadOfNozzle(WaterJet* jet, float distance) {
        engine::Vec3 n = jet->GetTransform().Position();
        return engine::Vec3(n.x, 0.0f, n.z + distance);
    }
    static bool Hurt(EnemyBase* e) { return e->Life() < e->MaxLife(); }
};

} // namespace

TEST_F(WaterHoseReachTest, TheWaterHitsWhatIsInFrontOfTheJetAndNotWhatIsBehind) {
    WaterJet* jet = TakeHose();
    ASSERT_NE(jet, nullptr);
    EnemyBase* ahead = Enemy(AheadOfNozzle(jet, 3.0f), "Firespire_Brute");
    EnemyBase* behind = Enemy(AheadOfNozzle(jet, -3.5f), "Firespire_Brute");
    // This one is level with the nozzle but 3.5 units to its side, so it tests the width of the
    // stream and not its direction.
    EnemyBase* aside = Enemy(AheadOfNozzle(jet, 0.0f) + engine::Vec3(3.5f, 0.0f, 0.0f), "Firespire_Brute");
    Frames(90);
    EXPECT_TRUE(Hurt(ahead));
    EXPECT_FALSE(Hurt(behind)) << "within the old ring around the player, but behind the jet";
    EXPECT_FALSE(Hurt(aside));
}

TEST_F(WaterHoseReachTest, TheRangeCardCarriesTheWaterFurther) {
    WaterJet* jet = TakeHose();
    ASSERT_NE(jet, nullptr);
    // Beyond where the stream lands at the base range, within it at two levels of the card.
    EnemyBase* far = Enemy(AheadOfNozzle(jet, jet->Range() * 1.25f), "Firespire_Brute");
    Frames(60);
    EXPECT_FALSE(Hurt(far));
    content.upgrades.range.run->Upgrade();
    content.upgrades.range.run->Upgrade();
    Frames(60);
    EXPECT_TRUE(Hurt(far));
}

TEST_F(WaterHoseReachTest, EveryJetCarriesItsOwnWaterAlongItsOwnDirection) {
    TakeHose();
    auto* hose = Find<WeaponWaterHose>();
    // Levels are taken until the hose has three projectiles; the check for the top level ends the
    // loop if it cannot get there, and the assertion below then reports it.
    while (hose->Projectiles() < 3 && !content.upgrades.waterHose->IsAtMaxLevel()) {
        content.upgrades.waterHose->Upgrade();
    }
    ASSERT_EQ(hose->WaterJets.size(), 3u);
    Frames(2);
    for (WaterJet* jet : hose->WaterJets) {
        ASSERT_TRUE(jet->DamageVolume) << "each jet has its water";
        engine::Vec3 along = jet->DamageVolume->GetTransform().Forward();
        engine::Vec3 aim = jet->GetTransform().Forward();
        // Both directions are flattened to the ground first, so a difference in pitch does not
        // count. The dot product is the cosine of the angle between them, and 0.999 allows about
        // 2.6 degrees.
        EXPECT_NEAR(
            glm::dot(glm::normalize(glm::vec2(along.x, along.z)), glm::normalize(glm::vec2(aim.x, aim.z))),
            1.0f, 1e-3f);
    }
}

namespace {
// Counts how often the engine enables it. Switching an object off and on again raises the count by
// one, which makes a reset visible from outside.
struct EnableCounter : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};
} // namespace

// The parameter picks where the counter is put: 0 under the jet, 1 one level deeper, 2 on the jet
// itself, 3 made elsewhere and moved in.
class WaterJetResetTest : public WaterHoseReachTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterJetResetTest, WhatHangsUnderAJetIsResetEveryFrameWhereverItIsAdded) {
    WaterJet* jet = TakeHose();
    ASSERT_NE(jet, nullptr);
    Frames(3);
    engine::Scene& scene = app->ActiveScene();
    EnableCounter* counter = nullptr;
    switch (GetParam()) {
    case 0: // under the jet
        counter = scene.CreateGameObject("Under", &jet->GetTransform())->AddComponent<EnableCounter>();
        break;
    case 1: // under one of its points
        counter = scene.CreateGameObject("Deeper", jet->GetTransform().Children().back())
                      ->AddComponent<EnableCounter>();
        break;
    case 2: // on the jet itself
        counter = jet->GetGameObject().AddComponent<EnableCounter>();
        break;
    default: { // made elsewhere, then moved under the jet
        engine::GameObject* elsewhere = scene.CreateGameObject("Elsewhere");
        counter = elsewhere->AddComponent<EnableCounter>();
        // Two frames pass outside the jet first, so the counter is already running when it is
        // moved in and the jet has to notice a change of parent, not a new object.
        Frames(2);
        elsewhere->GetTransform().SetParent(&jet->GetTransform(), false);
        break;
    }
    }
    // Adding the counter can enable it too, so the count starts from here; five frames must then
    // add exactly five, not merely some.
    const int before = counter->enables;
    Frames(5);
    EXPECT_EQ(counter->enables - before, 5);
}

INSTANTIATE_TEST_SUITE_P(Places, WaterJetResetTest, ::testing::Values(0, 1, 2, 3));

// The stream's line reads its points' places its own way; it must give what the points'
// own transforms give, bit for bit, whatever moves them.
TEST_F(WaterHoseReachTest, TheStreamLineLiesExactlyOnItsPointsAsTheyMove) {
    WaterJet* jet = TakeHose();
    ASSERT_NE(jet, nullptr);
    auto* line = jet->GetComponent<engine::LineRenderer>();
    auto* chain = jet->GetComponent<ChainLine>();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(chain, nullptr);
    // Compares the bytes of each drawn point with the place its transform gives now. This is
    // stricter than ==, which would accept 0 and -0 as equal. A wrong number of points ends only
    // this lambda, and the test goes on.
    auto expectOnPoints = [&](const char* after) {
        ASSERT_EQ(line->PositionCount(), static_cast<int>(chain->m_Points.size())) << after;
        for (std::size_t i = 0; i < chain->m_Points.size(); ++i) {
            const engine::Vec3 fresh = chain->m_Points[i]->Position();
            const engine::Vec3 drawn = line->GetPosition(static_cast<int>(i));
            EXPECT_EQ(std::memcmp(&fresh, &drawn, sizeof(fresh)), 0)
                << after << ": point " << i << " drawn at " << drawn.x << "," << drawn.y << "," << drawn.z
                << " lies at " << fresh.x << "," << fresh.y << "," << fresh.z;
        }
    };
    // Kept from before the range card, so that the check after it can prove the stream really
    // moved and the comparison was not made on unchanged points.
    const engine::Vec3 before = line->GetPosition(line->PositionCount() - 1);
    Frames(2);
    expectOnPoints("settled");
    content.upgrades.range.run->Upgrade();
    Frames(1);
    expectOnPoints("the range card");
    EXPECT_NE(line->GetPosition(line->PositionCount() - 1), before) << "the card moved the stream's end";
    PlayerObject().GetTransform().SetPosition(PlayerPosition() + engine::Vec3(1.25f, 0.0f, -0.5f));
    PlayerObject().GetTransform().SetEulerAngles(engine::Vec3(0.0f, 37.0f, 0.0f));
    Frames(1);
    expectOnPoints("the player moved and turned");
    Enemy(AroundPlayer(2.0f, 20.0f), "Firespire_Brute");
    Frames(3);
    expectOnPoints("aimed at an enemy");
    // Longer and shorter frames change how far things move between two updates, and the line must
    // match its points at either length.
    Frames(3, 1.0f / 144.0f);
    expectOnPoints("at 144 frames a second");
    Frames(3, 1.0f / 24.0f);
    expectOnPoints("at 24 frames a second");
}

// The jet keeps its range between frames; whatever changes a level, it must read as a
// range worked out afresh, bit for bit.
TEST_F(WaterHoseReachTest, TheKeptRangeFollowsEveryChangeOfItsLevels) {
    WaterJet* jet = TakeHose();
    ASSERT_NE(jet, nullptr);
    ASSERT_NE(jet->m_RangeUpgrade, nullptr);
    ASSERT_NE(jet->m_RangeUpgradePermanent, nullptr);
    // Works the range out from the present fields: the hose's own range, or 1 without a hose
    // upgrade, times the factor of the two range upgrades.
    auto fresh = [&] {
        return (jet->m_WeaponUpgrade ? jet->m_WeaponUpgrade->m_Range : 1.0f) *
               BonusFactor(jet->m_RangeUpgrade, jet->m_RangeUpgradePermanent);
    };
    auto expectFresh = [&](const char* after) {
        const float kept = jet->Range();
        const float want = fresh();
        EXPECT_EQ(std::memcmp(&kept, &want, sizeof(kept)), 0)
            << after << ": kept " << kept << ", fresh " << want;
    };
    const float start = jet->Range();
    expectFresh("at the start");
    jet->m_RangeUpgrade->Upgrade();
    expectFresh("a range card");
    const float carded = jet->Range();
    EXPECT_GT(carded, start);
    jet->m_RangeUpgradePermanent->SetLevel(2);
    expectFresh("a bought level");
    EXPECT_GT(jet->Range(), carded);
    // The bought level is wiped through the store and not through the upgrade object, so a kept
    // range that relied on SetLevel or Upgrade calls alone would be stale here.
    engine::PlayerPrefs::DeleteKey(jet->m_RangeUpgradePermanent->Name());
    expectFresh("the store emptied");
    jet->m_RangeUpgrade->SetLevel(0); // a new run: no event
    expectFresh("the run's level reset");
    // With the bought level and the run's level both gone, the range must equal the first reading
    // exactly, with no rounding left behind.
    EXPECT_EQ(jet->Range(), start) << "back where it started";
    // A field is written directly here, with no call that could tell the jet about it.
    jet->m_WeaponUpgrade->m_Range *= 2.0f;
    expectFresh("the hose's own range doubled");
    UpgradeDataPassive* card = jet->m_RangeUpgrade;
    // Taking the upgrade away is a change as well: the range has to drop to what the other factors
    // give, and the pointer is put back afterwards.
    jet->m_RangeUpgrade = nullptr;
    expectFresh("no range card");
    jet->m_RangeUpgrade = card;
    Frames(2);
    expectFresh("after frames");
}
