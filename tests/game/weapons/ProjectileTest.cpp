/*
 * Checks the two kinds of projectile, the lobbed one that follows a height curve and drops a
 * volume where it lands, and the straight shot that flies until something stops it. Projectiles
 * come from the object pool, are placed first and are then launched with Set; landing or stopping
 * makes them inactive. A listener attached before launch records the dropped volume, so a null
 * pointer means that nothing was dropped. Some contacts are handed straight to the collision
 * callbacks, which fixes the contact point without relying on physics.
 */
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameLayers.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/NitrogenBombTemplates.h"
#include "game/weapons/WeaponAOE.h"
#include "game/weapons/WeaponProjectileParabola.h"
#include "game/weapons/WeaponShoot.h"
#include "support/WeaponSceneFixture.h"

using namespace drenchwick;

namespace {

class ProjectileTest : public test::WeaponSceneTest {
protected:
    // A lobbed bomb launched from `from`, with the volume it drops caught on landing.
    WeaponProjectileParabola* Lob(const engine::Vec3& from) {
        engine::GameObject* o =
            ObjectPoolingSystem::Get(app->Resources().LoadTemplate(NitrogenBombTemplates::kBomb));
        // The position has to be set before Set is called, because the flight is measured from
        // here and its first step runs inside that call.
        o->GetTransform().SetPosition(from);
        auto* bomb = o->GetComponent<WeaponProjectileParabola>();
        bomb->OnSpawnedAOE.Add(this, kKey, [this](engine::GameObject* v) { dropped = v; });
        return bomb;
    }
    engine::Template Pool() { return app->Resources().LoadTemplate(NitrogenBombTemplates::kPool); }
    int EffectsNamed(const char* name) {
        std::vector<ParticlePoolObject*> fx;
        app->ActiveScene().FindObjectsOfType(fx);
        int n = 0;
        for (ParticlePoolObject* p : fx) {
            // The comparison adds 1 for a matching name and 0 otherwise.
            n += p->GetGameObject().Name() == name;
        }
        return n;
    }
    static constexpr int kKey = 0x6c6f62;
    engine::GameObject* dropped = nullptr;
};

} // namespace

TEST_F(ProjectileTest, ALobThatTouchesNothingFollowsItsCurveAndLandsOnItsSpot) {
    const engine::Vec3 from = AroundPlayer(4.0f, 180.0f) + engine::Vec3(0.0f, 5.0f, 0.0f);
    const engine::Vec3 spot = AroundPlayer(6.0f, -90.0f);
    WeaponProjectileParabola* bomb = Lob(from);
    bomb->Set(0.0f, spot, Pool());
    const float duration = bomb->m_TravelDuration;
    const float dt = 1.0f / 60.0f;
    float elapsed = dt; // the first step ran inside Set
    // The extra second ends the loop if the bomb never lands, and the check after it then reports
    // the failure.
    while (bomb->GetGameObject().ActiveSelf() && elapsed < duration + 1.0f) {
        const float t = elapsed / duration;
        const engine::Vec3 p = bomb->GetTransform().Position();
        // Once its time is up the bomb is only waiting to land, so the curve is compared strictly
        // before that.
        if (t < 1.0f) {
            // The height is the curve's alone: the launch 5 units up plays no part.
            EXPECT_NEAR(p.y, bomb->m_YCurve.Evaluate(t) * bomb->m_MaxHeight + bomb->m_CurveYOffest, 1e-3f);
            // Ground movement is linear in time: from x 0 to x 6, the bomb is at 3 when t is 0.5.
            EXPECT_NEAR(p.x, from.x + (spot.x - from.x) * t, 1e-3f);
            EXPECT_NEAR(p.z, from.z + (spot.z - from.z) * t, 1e-3f);
        }
        Frames(1);
        elapsed += dt;
    }
    EXPECT_FALSE(bomb->GetGameObject().ActiveSelf()) << "back in the pool";
    EXPECT_GE(elapsed, duration);
    EXPECT_LE(elapsed, duration + 2.5f * dt) << "it lands the frame after its time is up";
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->ActiveSelf());
    EXPECT_NEAR(Flat(dropped->GetTransform().Position(), spot), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dropped->GetTransform().Position().y, 0.0f);
    EXPECT_EQ(EffectsNamed(NitrogenBombTemplates::kHitFX), 1);
}

TEST_F(ProjectileTest, ALobThatMeetsAnEnemyHurtsItOnceAndDropsItsVolumeUnderIt) {
    EnemyBase* enemy = Enemy(AroundPlayer(5.0f, 90.0f), "Firespire_Brute");
    WeaponProjectileParabola* bomb = Lob(AroundPlayer(5.0f, 90.0f) + engine::Vec3(-4.0f, 0.0f, 0.0f));
    // Low and level, straight through the enemy on its way to a spot beyond it.
    bomb->m_YCurve = engine::AnimationCurve::Constant(0.0f);
    // With a flat curve of 0 the height is 0 times the maximum plus this offset, so the bomb stays
    // at 0.5 for the whole flight. Both values must be in place before Set takes the first step.
    bomb->m_CurveYOffest = 0.5f;
    bomb->Set(7.0f, AroundPlayer(5.0f, 90.0f) + engine::Vec3(4.0f, 0.0f, 0.0f), Pool());
    Frames(120);
    // Exactly 7 is gone after 120 frames, so neither a repeated contact nor the dropped volume has
    // added damage.
    EXPECT_FLOAT_EQ(enemy->Life(), enemy->MaxLife() - 7.0f);
    EXPECT_FALSE(bomb->GetGameObject().ActiveSelf()) << "it does not fly on";
    ASSERT_NE(dropped, nullptr);
    // The volume belongs under the enemy that was hit, not at the intended spot 4 units beyond it.
    EXPECT_NEAR(Flat(dropped->GetTransform().Position(), enemy->GetTransform().Position()), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dropped->GetTransform().Position().y, 0.0f);
}

TEST_F(ProjectileTest, ASolidContactLandsWhereItTouchesOnTheGround) {
    WeaponProjectileParabola* bomb = Lob(AroundPlayer(3.0f) + engine::Vec3(0.0f, 2.0f, 0.0f));
    bomb->Set(0.0f, AroundPlayer(8.0f), Pool());
    engine::Collision wall;
    wall.gameObject = &PlayerObject(); // anything that is no enemy
    // The contact is 1.2 above the ground, while the volume is expected straight below it at
    // height 0.
    wall.point = AroundPlayer(4.0f) + engine::Vec3(0.0f, 1.2f, 0.0f);
    bomb->OnCollisionEnter(wall);
    EXPECT_FALSE(bomb->GetGameObject().ActiveSelf());
    ASSERT_NE(dropped, nullptr);
    EXPECT_NEAR(Flat(dropped->GetTransform().Position(), wall.point), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(dropped->GetTransform().Position().y, 0.0f);
}

TEST_F(ProjectileTest, WithoutAVolumeALandingShowsOnlyItsEffect) {
    WeaponProjectileParabola* bomb = Lob(AroundPlayer(3.0f) + engine::Vec3(0.0f, 2.0f, 0.0f));
    // An empty template stands for a bomb that drops nothing.
    bomb->Set(0.0f, AroundPlayer(6.0f), engine::Template());
    Frames(90);
    EXPECT_FALSE(bomb->GetGameObject().ActiveSelf());
    EXPECT_EQ(dropped, nullptr);
    std::vector<WeaponAOE*> volumes;
    app->ActiveScene().FindObjectsOfType(volumes);
    // Volumes are told apart by name, since the scene may hold others that have nothing to do with
    // this bomb.
    for (WeaponAOE* v : volumes) {
        EXPECT_NE(v->GetGameObject().Name(), NitrogenBombTemplates::kPool);
    }
    EXPECT_EQ(EffectsNamed(NitrogenBombTemplates::kHitFX), 1);
}

TEST_F(ProjectileTest, AStraightShotFliesForwardAndStopsAtTheFirstEnemy) {
    engine::Template shot = app->Resources().RegisterTemplate("Shot", [](engine::Scene& s) {
        engine::GameObject* o = s.CreateGameObject("Shot");
        o->SetLayer(GameLayers::PlayerWeapon);
        // Without gravity the shot stays level, and as a trigger it reports enemies through
        // OnTriggerEnter instead of bouncing off them.
        o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        o->AddComponent<engine::SphereCollider>(0.2f)->SetTrigger(true);
        o->AddComponent<WeaponShoot>();
        return o;
    });
    EnemyBase* first = Enemy(AroundPlayer(6.0f, 90.0f), "Firespire_Brute");
    // Placed 3 units behind the first enemy on the same line, so a shot that failed to stop would
    // reach it.
    EnemyBase* second = Enemy(AroundPlayer(6.0f, 90.0f) + engine::Vec3(3.0f, 0.0f, 0.0f), "Firespire_Brute");
    engine::GameObject* o = ObjectPoolingSystem::Get(shot);
    o->GetTransform().SetPositionAndRotation(AroundPlayer(6.0f, 90.0f) + engine::Vec3(-4.0f, 0.5f, 0.0f),
                                             engine::LookRotation(engine::Vec3(1, 0, 0)));
    auto* bullet = o->GetComponent<WeaponShoot>();
    bullet->Set(12.0f, 4.0f);
    Frames(2);
    EXPECT_NEAR(bullet->Rigidbody->Velocity().x, 12.0f, 1e-4f);
    // At 12 units a second the first enemy, 4 units away, is reached in about 20 frames and the
    // second, at 7, would be in about 35. One second therefore leaves time for a wrong second hit
    // to show.
    Frames(60);
    EXPECT_FLOAT_EQ(first->Life(), first->MaxLife() - 4.0f);
    EXPECT_EQ(second->Life(), second->MaxLife());
    EXPECT_FALSE(o->ActiveSelf());

    // A trigger that is no enemy lets it through; a solid contact with anything stops it.
    o = ObjectPoolingSystem::Get(shot);
    // Fetched again because the pool may hand out a different object from the first shot.
    bullet = o->GetComponent<WeaponShoot>();
    bullet->OnTriggerEnter(*PlayerObject().GetComponent<engine::SphereCollider>());
    EXPECT_TRUE(o->ActiveSelf());
    engine::Collision wall;
    wall.gameObject = &PlayerObject();
    bullet->OnCollisionEnter(wall);
    EXPECT_FALSE(o->ActiveSelf());
}
