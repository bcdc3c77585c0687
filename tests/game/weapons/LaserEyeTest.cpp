/*
 * Runs the eye beams in a live scene and checks how they fan out, where their far ends settle,
 * whom they burn and what puts them out. The tests take a level through the shared content, then
 * read the beam's transforms, strips and enemy life directly. Expected reaches come from the
 * beam's own range times its conversion constant, so they follow the content's tuning. The far
 * ends are dropped to the ground, which is why their distance from the eyes is measured flat.
 */
#include "game/weapons/LaserEye.h"
#include "engine/render/LineRenderer.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/weapons/WeaponLaserEye.h"
#include "support/WeaponSceneFixture.h"

#include <glm/geometric.hpp>

using namespace drenchwick;

namespace {

class LaserEyeTest : public test::WeaponSceneTest {
protected:
    WeaponLaserEye* TakeLasers() {
        content.upgrades.laserEye->Upgrade();
        Frames(1);
        return Find<WeaponLaserEye>();
    }
    engine::Vec3 Eyes() { return PlayerObject().GetComponent<Player>()->Eyes()->Position(); }
    // Returns void because ASSERT_TRUE leaves the function with a bare return. That first check
    // proves the beams were lit, so the later ones cannot pass on a weapon that never appeared.
    template <class F> void ExpectOutForGood(F end) {
        WeaponLaserEye* lasers = TakeLasers();
        ASSERT_TRUE(lasers->GetGameObject().ActiveInHierarchy());
        end();
        // Read without stepping a frame, so the weapon has to switch off inside the call to `end`.
        EXPECT_FALSE(lasers->GetGameObject().ActiveSelf());
        content.upgrades.laserEye->Upgrade();
        Frames(2);
        EXPECT_FALSE(lasers->GetGameObject().ActiveSelf())
            << "a level taken afterwards does not bring it back";
    }
    // A point on the ground `distance` ahead of the eyes, flat.
    engine::Vec3 AheadOfEyes(float distance) {
        // Ahead means +z, which holds only while the player faces that way: eyes at z 2 and a
        // distance of 3 give z 5, and a negative distance gives a point behind.
        engine::Vec3 e = Eyes();
        return engine::Vec3(e.x, 0.0f, e.z + distance);
    }
};

} // namespace

TEST_F(LaserEyeTest, OneBeamLooksAheadAndMoreBeamsFanOutTwentyDegreesApart) {
    WeaponLaserEye* lasers = TakeLasers();
    ASSERT_NE(lasers, nullptr);
    ASSERT_EQ(lasers->Lasers.size(), 1u);
    EXPECT_NEAR(engine::ToEuler(lasers->Lasers[0]->GetTransform().LocalRotation()).y, 0.0f, 1e-3f);

    auto* upgrade = content.upgrades.laserEye;
    // The maximum level ends the loop if the content never reaches three beams; the size check
    // below then fails before the beams are indexed.
    while (lasers->Projectiles() < 3 && !upgrade->IsAtMaxLevel()) {
        upgrade->Upgrade();
    }
    ASSERT_EQ(lasers->Lasers.size(), 3u) << "the content should reach three beams";
    const float yaws[3] = {340.0f, 0.0f, 20.0f};
    for (int i = 0; i < 3; ++i) {
        const engine::Transform& t = lasers->Lasers[static_cast<std::size_t>(i)]->GetTransform();
        // Adding 360 before fmod brings signed yaws into one turn: -20 becomes 340, while 20
        // becomes 380 and then 20 again.
        EXPECT_NEAR(std::fmod(engine::ToEuler(t.LocalRotation()).y + 360.0f, 360.0f), yaws[i], 1e-2f) << i;
        EXPECT_NEAR(glm::length(t.LocalPosition()), 0.0f, 1e-6f) << "every beam starts at the eyes";
    }
}

TEST_F(LaserEyeTest, TheFarEndLiesAtAThirdOfTheRangeOrAtANearerEnemyOnTheGround) {
    WeaponLaserEye* lasers = TakeLasers();
    LaserEye* beam = lasers->Lasers[0];
    Frames(5);
    const float reach = beam->Range() * LaserEye::c_RangeConversionBalance;
    EXPECT_NEAR(Flat(Eyes(), beam->m_EndPoint->Position()), reach, 1e-3f);
    EXPECT_NEAR(beam->m_EndPoint->Position().y, 0.0f, 1e-3f) << "dropped onto the ground";

    content.upgrades.range.run->Upgrade();
    Frames(1);
    EXPECT_NEAR(Flat(Eyes(), beam->m_EndPoint->Position()),
                beam->Range() * LaserEye::c_RangeConversionBalance, 1e-3f)
        << "the Range card lengthens the beams";
    // Without this the check above would also pass if the card had left the range unchanged.
    EXPECT_GT(beam->Range() * LaserEye::c_RangeConversionBalance, reach + 0.1f);

    Enemy(AheadOfEyes(2.0f), "Firespire_Brute");
    Frames(20);
    EXPECT_NEAR(Flat(Eyes(), beam->m_EndPoint->Position()), 2.0f, 1e-2f) << "at the aimed enemy, flat";
}

TEST_F(LaserEyeTest, TheStripsSpreadFromTheInitialToTheFinalGap) {
    LaserEye* beam = TakeLasers()->Lasers[0];
    Frames(3);
    const auto& left = beam->m_LeftLaser->Positions();
    const auto& right = beam->m_RightLaser->Positions();
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    // Point 0 of a strip is at the eyes and point 1 at the far end. Gaps of 0.2 and 1.0 put each
    // strip 0.1 and then 0.5 from the middle of the beam.
    EXPECT_NEAR(glm::distance(left[0], right[0]), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(left[1], right[1]), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance((left[0] + right[0]) * 0.5f, Eyes()), 0.0f, 1e-4f) << "centred on the eyes";
}

TEST_F(LaserEyeTest, BurnsWhatLiesAlongTheBeamAndNothingBehind) {
    LaserEye* beam = TakeLasers()->Lasers[0];
    const float reach = beam->Range() * LaserEye::c_RangeConversionBalance;
    // Both enemies stand closer than the reach, so only direction tells them apart: with a reach
    // of 5 they are 3 ahead and 4 behind.
    EnemyBase* ahead = Enemy(AheadOfEyes(reach * 0.6f), "Firespire_Brute");
    EnemyBase* behind = Enemy(AheadOfEyes(-reach * 0.8f), "Firespire_Brute");
    Frames(90);
    EXPECT_LT(ahead->Life(), ahead->MaxLife());
    EXPECT_FLOAT_EQ(behind->Life(), behind->MaxLife());
}

TEST_F(LaserEyeTest, AFarEndOverNoGroundStaysWhereTheReachPutsIt) {
    LaserEye* beam = TakeLasers()->Lasers[0];
    beam->m_Ground = engine::LayerMask(); // the drop ray meets nothing
    Frames(2);
    EXPECT_NEAR(beam->m_EndPoint->LocalPosition().z, beam->Range() * LaserEye::c_RangeConversionBalance,
                1e-4f);
    EXPECT_NEAR(Flat(Eyes(), beam->m_EndPoint->Position()),
                beam->Range() * LaserEye::c_RangeConversionBalance, 1e-3f);
}

TEST_F(LaserEyeTest, TheFinalDeathPutsTheBeamsOutForGood) {
    ExpectOutForGood([this] { PlayerObject().GetComponent<PlayerLife>()->Die(); });
}

TEST_F(LaserEyeTest, TheRewardChestPutsTheBeamsOutForGood) {
    ExpectOutForGood([this] { spawner->OnChestSpawnBegin.Raise(); });
}
