/*
 * Plays out an enemy that carries a countdown bomb near a player: when it lights, how it counts,
 * whom its blast hurts and what becomes of the carrier. The fixture fixes the bomb's countdown,
 * distances and damage, and the times and positions in the tests are built on those numbers. Each
 * test calls StartHazards before it spawns a carrier, then lets time pass and reads the bomb, the
 * blasts in play, the player's life and the spawner.
 */
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/CollectableCoin.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/BombRecipes.h"
#include "game/enemies/EnemyBomb.h"
#include "game/enemies/EnemyBombElemental.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "support/HazardFixture.h"

#include <string>

using namespace drenchwick;

namespace {

class BombTest : public test::HazardTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        EnemyTuning& t = content.enemies["Bombstill"];
        t.bomb.countdown = 3.0f;
        t.bomb.activationDistance = 3.0f;
        t.bomb.explosionDamage = 20.0f;
        t.bomb.explosionRadius = 2.0f;
        t.bomb.explosionLifetime = 0.4f;
        t.experience = 0.5f;
        t.coins = 3;
    }

    // A carrier standing `distance` in front of the player.
    EnemyBombElemental* Carrier(float distance) {
        engine::Vec3 at = player->GetTransform().Position() + engine::Vec3(0.0f, 0.0f, distance);
        // The cast gives null if the spawned enemy is of another type, so callers rely on the
        // template building an EnemyBombElemental.
        return dynamic_cast<EnemyBombElemental*>(Spawn("Bombstill", at));
    }

    EnemyBomb* BombOf(EnemyBombElemental* carrier) { return carrier->GetComponent<EnemyBomb>(); }

    bool LabelShown(EnemyBomb* bomb) { return bomb->m_CountdownText->GetGameObject().ActiveSelf(); }

    // A blast is recognised only as an active EnemyProjectile, so these counts take in any other
    // projectile in play as well.
    std::vector<EnemyProjectile*> Blasts() const { return Active<EnemyProjectile>(); }
};

} // namespace

TEST_F(BombTest, CountsDownOnItsLabelThroughUnpausedTimeThenExplodes) {
    StartHazards();
    EnemyBombElemental* carrier = Carrier(2.5f);
    EnemyBomb* bomb = BombOf(carrier);
    ASSERT_NE(bomb, nullptr);
    Frames(1);
    ASSERT_TRUE(bomb->IsCountingDown()) << "the first check runs at once";
    ASSERT_TRUE(LabelShown(bomb));
    EXPECT_EQ(bomb->m_CountdownText->Text(), "3");
    // The label rounds the time left up: after about 0.9 s some 2.1 s remain and it reads 3, after
    // 1.1 s some 1.9 s remain and it reads 2.
    Seconds(0.9f);
    EXPECT_EQ(bomb->m_CountdownText->Text(), "3");
    Seconds(0.2f);
    EXPECT_EQ(bomb->m_CountdownText->Text(), "2");
    Pause(true);
    // Longer than the whole countdown, so the bomb would have gone off here if paused time
    // counted.
    Seconds(5.0f);
    EXPECT_EQ(bomb->m_CountdownText->Text(), "2") << "a pause holds the countdown";
    EXPECT_TRUE(InPlay(carrier));
    Pause(false);
    Seconds(1.0f);
    EXPECT_EQ(bomb->m_CountdownText->Text(), "1");
    EXPECT_TRUE(Blasts().empty());
    // The unpaused stretches add up to 0.9 + 0.2 + 1.0 + 0.95 = 3.05 s, just past the countdown of
    // 3.
    Seconds(0.95f);
    EXPECT_FALSE(Blasts().empty()) << "it went off three unpaused seconds after lighting";
    EXPECT_FALSE(InPlay(carrier));
}

TEST_F(BombTest, LightsWithinItsDistanceAtTheNextHalfSecondCheckAndLeavingDoesNotStopIt) {
    StartHazards();
    EnemyBombElemental* carrier = Carrier(5.0f);
    EnemyBomb* bomb = BombOf(carrier);
    // At 5 units against a lighting distance of 3, long enough for at least two of the half-second
    // checks to pass.
    Seconds(1.2f);
    EXPECT_FALSE(bomb->IsCountingDown()) << "out of reach";
    EXPECT_FALSE(LabelShown(bomb));
    MovePlayer(carrier->GetTransform().Position() + engine::Vec3(2.9f, 0.0f, 0.0f));
    // Slightly more than half a second, so one check falls inside it wherever the timer stood when
    // the player moved.
    Seconds(0.52f);
    EXPECT_TRUE(bomb->IsCountingDown()) << "lit at the next check at the latest";
    MovePlayer(carrier->GetTransform().Position() + engine::Vec3(30.0f, 0.0f, 0.0f));
    Seconds(1.0f);
    EXPECT_TRUE(bomb->IsCountingDown()) << "walking away does not put it out";
}

TEST_F(BombTest, TheBlastHurtsThePlayerOnceAndTheCarrierLeavesWithoutRewards) {
    StartHazards();
    // Set after StartHazards, which would otherwise put it back to 1. The expected loss is then 20
    // * 1.5 = 30.
    assets.globalDamageBonus->SetValue(1.5f); // the run starts every bonus at 1
    const float lifeBefore = life->Life();
    const float experienceBefore = assets.playerExperience->Value();
    EnemyBombElemental* carrier = Carrier(1.5f);
    std::size_t inPlay = spawner->EnemiesInGame().size();
    // The blast appears at about 3.0 s and would last until 3.4 s by itself, so finding none at
    // 3.2 s shows that the hit removed it.
    Seconds(3.2f);
    EXPECT_FALSE(InPlay(carrier));
    EXPECT_EQ(spawner->EnemiesInGame().size(), inPlay - 1);
    EXPECT_FLOAT_EQ(life->Life(), lifeBefore - 20.0f * 1.5f);
    EXPECT_TRUE(Blasts().empty()) << "the blast is gone after its hit";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(life->Life(), lifeBefore - 20.0f * 1.5f) << "one hit per blast";
    EXPECT_EQ(spawner->KillCount(), 0);
    EXPECT_FLOAT_EQ(assets.playerExperience->Value(), experienceBefore);
    EXPECT_TRUE(Active<CollectableCoin>().empty()) << "no coins dropped";
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Bombstill"), 1);
}

TEST_F(BombTest, ABlastOutOfReachMissesAndIsGoneAfterItsLifetime) {
    StartHazards();
    const float lifeBefore = life->Life();
    EnemyBombElemental* carrier = Carrier(2.5f);
    Frames(1);
    ASSERT_TRUE(BombOf(carrier)->IsCountingDown());
    // Eight units from the carrier, well outside the blast radius of 2; the bomb is already lit
    // and goes on counting.
    MovePlayer(carrier->GetTransform().Position() + engine::Vec3(0.0f, 0.0f, 8.0f));
    Seconds(3.05f);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(Blasts().front()->GetGameObject().Name(), BombRecipes::BlastName("Bombstill"));
    // Longer than the blast's lifetime of 0.4 s, which is what ends a blast that hits nobody.
    Seconds(0.45f);
    EXPECT_TRUE(Blasts().empty());
    EXPECT_FLOAT_EQ(life->Life(), lifeBefore);
}

TEST_F(BombTest, PuttingOutTheCarrierDuringItsCountdownStopsTheBlastAndAReusedOneStartsUnlit) {
    StartHazards();
    const float lifeBefore = life->Life();
    EnemyBombElemental* carrier = Carrier(2.0f);
    EnemyBomb* bomb = BombOf(carrier);
    Seconds(1.0f);
    ASSERT_TRUE(bomb->IsCountingDown());
    carrier->TakeDamage(1000.0f);
    EXPECT_EQ(spawner->KillCount(), 1) << "an ordinary kill";
    // One second of the countdown had passed, so this covers the remaining two with one to spare.
    Seconds(3.0f);
    EXPECT_TRUE(Blasts().empty());
    EXPECT_FLOAT_EQ(life->Life(), lifeBefore);

    // Far beyond the lighting distance, so a bomb found lit here could only have kept that state
    // from its previous life.
    EnemyBombElemental* again = Carrier(20.0f);
    ASSERT_EQ(again, carrier) << "the pool hands the same carrier back";
    Frames(1);
    EXPECT_FALSE(bomb->IsCountingDown());
    EXPECT_FALSE(LabelShown(bomb));
}
