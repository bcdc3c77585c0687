/*
 * Lets enemies shoot on a running stage and checks when shots come, where they go, what a hit does
 * and how a miss ends. The fixture gives three shooters the same plain tuning, which single tests
 * adjust before they start the stage. Shots are found by listing the active projectiles, so one
 * that has returned to its pool drops out of view. Two clocks matter here: a pause stops the
 * shooter's fire timer but not a projectile's lifetime.
 */
#include "engine/core/Log.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyShooter.h"
#include "game/enemies/ShooterRecipes.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "support/HazardFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <set>

using namespace drenchwick;

namespace {

class ShooterTest : public test::HazardTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        for (const char* name : {"Ember", "Sparky", "FirePillar"}) {
            // A shot every 2 s, flying 5 units a second for up to 20 s: the tests derive their
            // distances and waits from these numbers.
            EnemyTuning::Shooter& s = content.enemies[name].shooter;
            s.fireRate = 2.0f;
            s.projectileSpeed = 5.0f;
            s.projectileLifetime = 20.0f;
            s.projectileDamage = 7.0f;
        }
    }

    std::vector<EnemyProjectile*> Shots() const { return Active<EnemyProjectile>(); }
};

} // namespace

TEST_F(ShooterTest, FirstShotComesOneIntervalAfterSpawningAndPausesDelayIt) {
    StartHazards();
    Spawn("Ember", engine::Vec3(30.0f, 0.0f, 0.0f)); // too far for its shots to arrive
    // The waits bracket the 2 s interval: nothing at 1.95 s, one shot at 2.05 s. The 0.05 s
    // already run towards the second shot survives the pause, so 1.9 s more gives 1.95 and still
    // no shot, and another 0.15 s passes the mark.
    Seconds(1.95f);
    EXPECT_TRUE(Shots().empty());
    Seconds(0.1f);
    EXPECT_EQ(Shots().size(), 1u);
    Pause(true);
    Seconds(3.0f);
    EXPECT_EQ(Shots().size(), 1u) << "a pause holds the fire timer";
    Pause(false);
    Seconds(1.9f);
    EXPECT_EQ(Shots().size(), 1u);
    Seconds(0.15f);
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(ShooterTest, EmberShootsAtThePlayerLevelWithTheGround) {
    StartHazards();
    const engine::Vec3 playerAt = player->GetTransform().Position();
    // The ember stands a little above, then a little below the player's plane.
    for (float height : {0.9f, -0.9f}) {
        SCOPED_TRACE(height);
        // The flat offset of 18 and 24 puts the ember 30 units away, a flight of 6 s, so the shot
        // is still in the air when it is examined.
        engine::Vec3 emberAt = playerAt + engine::Vec3(-18.0f, height, 24.0f);
        EnemyBase* ember = Spawn("Ember", emberAt);
        ember->GetTransform().SetPosition(emberAt);
        Seconds(2.05f);
        ASSERT_FALSE(Shots().empty());
        EnemyProjectile* shot = Shots().back();
        engine::Vec3 forward = shot->GetTransform().Forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
        engine::Vec3 flat = playerAt - emberAt;
        flat.y = 0.0f;
        // Both vectors have length one, so a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(forward, glm::normalize(flat)), 1.0f, 1e-4f);
        // Clears the round, so that the next height finds only its own ember's shot. Shots returns
        // a list of its own, which stays valid while its projectiles go back to the pool.
        ember->TakeDamage(1000.0f);
        for (EnemyProjectile* s : Shots()) {
            s->ReturnToPool();
        }
    }
}

TEST_F(ShooterTest, SparksAndPillarsShootAtWholeDegreesOfRandomYaw) {
    for (const char* name : {"Sparky", "FirePillar"}) {
        content.enemies[name].shooter.fireRate = 0.1f;
    }
    StartHazards();
    for (const char* name : {"Sparky", "FirePillar"}) {
        SCOPED_TRACE(name);
        EnemyBase* shooter = Spawn(name, engine::Vec3(40.0f, 0.0f, 40.0f));
        std::set<int> yaws;
        Frames(1);
        for (int i = 0; i < 20; ++i) {
            Seconds(0.1f);
            ASSERT_FALSE(Shots().empty());
            engine::Vec3 forward = Shots().back()->GetTransform().Forward();
            EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "pitch and roll stay 0";
            // Yaw is measured from +z towards +x: a forward of (1, 0, 0) gives 90, and (-1, 0, 0)
            // gives -90, which becomes 270. The remainder below folds a value rounded up to 360
            // back to 0, so one direction isn't counted twice.
            double degrees = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979;
            if (degrees < 0.0) {
                degrees += 360.0;
            }
            EXPECT_NEAR(degrees, std::round(degrees), 1e-3);
            yaws.insert(static_cast<int>(std::lround(degrees)) % 360);
        }
        EXPECT_GT(yaws.size(), 10u) << "the directions are drawn, not fixed";
        shooter->TakeDamage(1000.0f);
        for (EnemyProjectile* s : Shots()) {
            s->ReturnToPool();
        }
    }
}

TEST_F(ShooterTest, AShotThatHitsHurtsOnceAndGoesBackToThePoolAtOnce) {
    StartHazards();
    // Has to follow the start of the stage, which would otherwise put the bonus back to 1. The
    // expected loss is 7 × 1.5 = 10.5.
    assets.globalDamageBonus->SetValue(1.5f); // the run starts every bonus at 1
    engine::LogCapture log;
    const float before = life->Life();
    Spawn("Ember", player->GetTransform().Position() + engine::Vec3(0.0f, 0.0f, 6.0f));
    Seconds(2.0f);
    int framesToHit = 0;
    // Six units at 5 a second take at most 1.2 s, or 72 frames. The limit of 120 ends the loop if
    // the shot misses.
    while (life->Life() == before && framesToHit < 120) {
        Frames(1);
        ++framesToHit;
    }
    EXPECT_FLOAT_EQ(life->Life(), before - 7.0f * 1.5f);
    EXPECT_TRUE(Shots().empty()) << "the shot is gone in the frame of its hit";
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount(ShooterRecipes::ShotName("Ember")), 1);
    EXPECT_TRUE(log.Contains("Enemy Projectile EmberShot did damage and now is returning to pool"));
    // The next shot leaves 2 s after the first and so arrives about 2 s after it. Waiting 1.5 s
    // stays clear of it.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(life->Life(), before - 7.0f * 1.5f) << "one hit per shot";
}

TEST_F(ShooterTest, AShotThatMissesLastsItsLifetimeAlsoWhilePausedAndStandsStill) {
    // One second at 5 units a second can't reach the player from here, whatever direction is
    // drawn.
    content.enemies["Sparky"].shooter.projectileLifetime = 1.0f;
    StartHazards();
    const float before = life->Life();
    Spawn("Sparky", engine::Vec3(40.0f, 0.0f, -40.0f));
    Seconds(2.05f);
    ASSERT_EQ(Shots().size(), 1u);
    EnemyProjectile* shot = Shots().front();
    engine::Vec3 from = shot->GetTransform().Position();
    Seconds(0.2f);
    EXPECT_NEAR(glm::distance(shot->GetTransform().Position(), from), 5.0f * 0.2f, 0.1f);
    Pause(true);
    from = shot->GetTransform().Position();
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(shot->GetTransform().Position(), from), 0.0f, 0.02f) << "paused, it stands";
    EXPECT_EQ(Shots().size(), 1u);
    // The shot's age is now about 0.05 + 0.2 + 0.5 + 0.35 = 1.1 s, past its lifetime of 1 s
    // although the game is still paused.
    Seconds(0.35f);
    EXPECT_TRUE(Shots().empty()) << "its lifetime ran through the pause";
    EXPECT_FLOAT_EQ(life->Life(), before);
    Pause(false);
}
