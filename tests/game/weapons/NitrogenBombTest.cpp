/*
 * Follows the nitrogen bombs from the throw to the end of the slow they cause: when a volley is
 * thrown, where its bombs land, and what the pool does to an enemy standing in it. The fixture
 * builds its own scene, because the enemy tuning has to be changed after the content is loaded and
 * before the scene starts. Bombs are counted by searching the scene for those in flight, so the
 * tests let one volley land before they count or measure the next.
 */
#include "game/enemies/EnemyMovementBase.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/NitrogenBombTemplates.h"
#include "game/weapons/WeaponAOENitrogenBomb.h"
#include "game/weapons/WeaponNitrogenBomb.h"
#include "game/weapons/WeaponProjectileParabola.h"
#include "support/WeaponSceneFixture.h"

using namespace drenchwick;

namespace {

class NitrogenBombTest : public test::WeaponSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        // This comes before the walking kind is set up below, so that it cannot undo that kind's
        // movement.
        MakeEnemiesInert();
        // One kind still walks, slowly, so the pools have something to slow.
        content.enemies["Firespire_Brute"].movement.type = EnemyTuning::Movement::Type::Follow;
        // The speed has to be above zero, or a slowed enemy and an unslowed one would both read 0.
        content.enemies["Firespire_Brute"].movement.speed = 0.2f;
        StartScene();
        Frames(2);
        assets.gamePaused->SetValue(false);
        launcher = Find<WeaponNitrogenBomb>();
        ASSERT_NE(launcher, nullptr);
    }

    UpgradeDataWeaponNitrogenBomb& Bomb() { return *content.upgrades.nitrogenBomb; }
    std::vector<WeaponProjectileParabola*> InFlight() {
        std::vector<WeaponProjectileParabola*> out;
        app->ActiveScene().FindObjectsOfType(out);
        return out;
    }
    // One second at 60 frames a second. The tests rely on a flight being shorter than that, or old
    // bombs would be counted with new ones.
    void LetThemLand() { Frames(60); }

    WeaponNitrogenBomb* launcher = nullptr;
};

} // namespace

TEST_F(NitrogenBombTest, EveryLevelTakenThrowsAVolleyAtOnceOfItsBombsAndTheWholePermanentBonus) {
    Bomb().Upgrade();
    // No frame runs between taking the level and counting, so the throw has to happen inside
    // Upgrade itself.
    EXPECT_EQ(static_cast<int>(InFlight().size()), Bomb().CurrentBonus().m_Bombs) << "no enemy needed";
    LetThemLand();
    content.upgrades.projectiles->Upgrade();
    const int bonus = static_cast<int>(content.upgrades.projectiles->CurrentBonus().m_Value);
    // A bonus of 0 would let the next count pass even if the launcher ignored it. With 3 bombs and
    // a bonus of 1 the volley must hold 4.
    ASSERT_GE(bonus, 1);
    Bomb().Upgrade();
    EXPECT_EQ(static_cast<int>(InFlight().size()), Bomb().CurrentBonus().m_Bombs + bonus);
    // A volley thrown for a level also restarts the cooldown count.
    EXPECT_FLOAT_EQ(launcher->CounterAttackTime, 0.0f);
}

TEST_F(NitrogenBombTest, BombsLeaveTheShoulderAndLandWithinTheRangeCappedByTheThrowingLimit) {
    Bomb().Upgrade();
    LetThemLand();
    // Kept aside because the loop overwrites the range in the upgrade data.
    const float assetRange = Bomb().m_Range;
    for (float range : {assetRange, 2.0f}) {
        SCOPED_TRACE(range);
        Bomb().m_Range = range;
        // The smaller value wins: if the throwing limit were 5, an upgrade range of 8 would give 5
        // and a range of 2 would give 2.
        const float limit = std::min(range, launcher->m_MaxThrowingRange);
        ASSERT_GT(assetRange, launcher->m_MaxThrowingRange) << "the content's range is capped";
        const engine::Vec3 own = launcher->GetTransform().Position();
        // Two origins are in play: landing spots are limited by their distance from the launcher,
        // while the flight starts at the shoulder.
        const engine::Vec3 shoulder = launcher->ShootPlace()->Position();
        float farthest = 0.0f;
        for (int volley = 0; volley < 40; ++volley) {
            launcher->Shoot();
            for (WeaponProjectileParabola* bomb : InFlight()) {
                const engine::Vec3 spot = bomb->m_TargetLandingSpot;
                EXPECT_FLOAT_EQ(spot.y, 0.0f);
                EXPECT_LE(Flat(spot, own), limit + 1e-4f);
                farthest = std::max(farthest, Flat(spot, own));
                // One step of its flight away from the shoulder, toward its spot.
                const float step = Flat(spot, shoulder) * (1.0f / 60.0f) / bomb->m_TravelDuration;
                // A spot 6 units away with a flight of 1.5 seconds allows 6 / 60 / 1.5, about
                // 0.067 units.
                EXPECT_LE(Flat(bomb->GetTransform().Position(), shoulder), step + 1e-3f);
            }
            LetThemLand();
        }
        // If spots are spread evenly over a disc, about 0.36 of them fall within 0.6 of its
        // radius, so forty volleys that all stay inside would be extremely unlikely.
        EXPECT_GT(farthest, 0.6f * limit) << "the spots spread over the disc";
    }
}

TEST_F(NitrogenBombTest, OnItsCooldownItThrowsOnlyWhileAnEnemyIsInRange) {
    Bomb().Upgrade();
    LetThemLand();
    const float cooldown = launcher->AttackInterval();
    // Runs one second past the cooldown with no enemy about. The counter keeps growing meanwhile,
    // which is why three frames are enough once an enemy appears.
    Frames(static_cast<int>((cooldown + 1.0f) * 60.0f));
    EXPECT_TRUE(InFlight().empty());
    Enemy(AroundPlayer(launcher->Range() * 0.6f, 45.0f), "Firespire_Brute");
    Frames(3);
    EXPECT_FALSE(InFlight().empty()) << "the counter had long passed the cooldown";
}

TEST_F(NitrogenBombTest, APoolHurtsAndSlowsWhatIsInItThenSinksAwayAndTheSlowEnds) {
    Bomb().Upgrade();
    LetThemLand();
    EnemyBase* enemy = Enemy(AroundPlayer(6.0f, 90.0f), "Firespire_Brute");
    auto* movement = enemy->GetComponent<EnemyMovementBase>();
    ASSERT_NE(movement, nullptr);
    Frames(1);
    // Taking the pool straight from the pooling system puts it exactly under the enemy, without
    // depending on where a bomb happens to land.
    engine::GameObject* pool =
        ObjectPoolingSystem::Get(app->Resources().LoadTemplate(NitrogenBombTemplates::kPool));
    pool->GetTransform().SetPosition(enemy->GetTransform().Position());
    Frames(3);
    EXPECT_LT(enemy->Life(), enemy->MaxLife());
    EXPECT_TRUE(movement->IsSlowed());
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed(),
                    movement->m_BaseMovementSpeed * Bomb().CurrentBonus().m_SlowMultiplier);
    ASSERT_NE(movement->SlowFX(), nullptr);

    const float poolTime = Bomb().CurrentBonus().m_PoolDuration;
    // Half a second past its duration the pool is below the ground but not yet parked, so the
    // sinking can be seen before the next second ends it.
    Frames(static_cast<int>((poolTime + 0.5f) * 60.0f));
    EXPECT_LT(pool->GetTransform().Position().y, 0.0f) << "sinking";
    Frames(60);
    EXPECT_FALSE(pool->ActiveSelf()) << "sunk and parked";

    Frames(static_cast<int>(Bomb().m_SlowEffectDuration * 60.0f));
    // Comes before the slow checks because an enemy that died could also read as no longer slowed.
    ASSERT_TRUE(enemy->GetGameObject().ActiveSelf()) << "alive: its slow ended, not its life";
    EXPECT_FALSE(movement->IsSlowed());
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed(), movement->m_BaseMovementSpeed);
    EXPECT_EQ(movement->SlowFX(), nullptr);
    // A count of exactly one shows that the effect went back to its pool, and did so once.
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount(NitrogenBombTemplates::kSlowFX), 1);
}
