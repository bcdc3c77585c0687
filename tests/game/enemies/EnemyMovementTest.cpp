/*
 * Checks the speed of pooled followers under a spawn bonus and temporary slows, the way wanderers
 * turn back, and who holds the effect object shown during a slow. Spawn takes a walker from the
 * pool or builds one from the template registered in SetUp, so a test can park a walker and get
 * the same one back. Slow effects are pooled too, and the last test follows one of them from enemy
 * to enemy.
 */
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyMovementFollow.h"
#include "game/enemies/EnemyMovementRandom.h"
#include "game/player/Player.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"
#include "support/GameTestFixture.h"

#include <glm/geometric.hpp>

using namespace drenchwick;

namespace {

class EnemyMovementTest : public test::GameTest {
protected:
    void SetUp() override {
        paused = app->Resources().Asset<BoolVariable>("Paused");
        bonus = app->Resources().Asset<FloatVariable>("MovementBonus");
        bonus->SetValue(1.5f);
        player = app->ActiveScene().CreateGameObject("Player")->AddComponent<Player>();
        // Bound before any walker is built, so the container can supply the player to whatever it
        // instantiates or injects.
        app->ActiveScene().Container().BindInstance<Player>(player);
        app->Resources().RegisterTemplate("SlowFX",
                                          [](engine::Scene& s) { return s.CreateGameObject("SlowFX"); });
        // The builder captures the fixture and reads its pause flag and bonus each time a walker
        // is built, so it may be used only while the fixture lives.
        walker = app->Resources().RegisterTemplate("Walker", [this](engine::Scene& s) {
            engine::GameObject* o = s.CreateGameObject("Walker");
            o->AddComponent<engine::Rigidbody>();
            auto* m = o->AddComponent<EnemyMovementFollow>();
            m->m_BaseMovementSpeed = 4.0f;
            m->m_GamePaused = paused;
            m->m_MovementSpawnBonus = bonus;
            return o;
        });
    }

    EnemyMovementFollow* Spawn() {
        engine::GameObject* o = ObjectPoolingSystem::Get(
            walker, [this] { return app->ActiveScene().Container().Instantiate(walker); });
        o->GetTransform().SetPosition(engine::Vec3(10, 0, 0));
        return o->GetComponent<EnemyMovementFollow>();
    }

    BoolVariable* paused = nullptr;
    FloatVariable* bonus = nullptr;
    Player* player = nullptr;
    engine::Template walker;
};

} // namespace

TEST_F(EnemyMovementTest, SlowLastsItsDurationAndEndsAtThePlainBaseSpeed) {
    EnemyMovementFollow* m = Spawn();
    Frames(1);
    EXPECT_FLOAT_EQ(m->CurrentMovementSpeed(), 6.0f) << "base times the spawn bonus";
    bool ended = false;
    m->ApplySpeedMultiplier(0.5f, 2.0f, app->Resources().LoadTemplate("SlowFX"), [&] { ended = true; });
    // The slow works on the plain base, 4 * 0.5 = 2, and not on the boosted speed, which would
    // give 3.
    EXPECT_FLOAT_EQ(m->CurrentMovementSpeed(), 2.0f);
    EXPECT_TRUE(m->IsSlowed());
    ASSERT_NE(m->SlowFX(), nullptr);
    EXPECT_EQ(m->SlowFX()->GetTransform().Parent(), &m->GetTransform());
    paused->SetValue(true);
    Frames(30);
    EXPECT_NEAR(glm::length(m->GetComponent<engine::Rigidbody>()->Velocity()), 0.0f, 1e-6f)
        << "still while paused";
    // With the 30 frames before, 125 pass under pause, just over the 120 of a two-second slow.
    Frames(95); // the slow's clock ran through the pause
    paused->SetValue(false);
    EXPECT_FALSE(m->IsSlowed());
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(m->CurrentMovementSpeed(), 4.0f) << "the plain base, not base times bonus";
    EXPECT_EQ(m->SlowFX(), nullptr);
}

TEST_F(EnemyMovementTest, ASlowedEnemyComesBackFromThePoolUnslowed) {
    EnemyMovementFollow* m = Spawn();
    Frames(1);
    // Ten seconds are far from over when the walker is parked, so only the trip through the pool
    // can have ended this slow.
    m->ApplySpeedMultiplier(0.5f, 10.0f, app->Resources().LoadTemplate("SlowFX"), nullptr);
    ObjectPoolingSystem::Put(&m->GetGameObject());
    EnemyMovementFollow* again = Spawn();
    ASSERT_EQ(again, m);
    EXPECT_FALSE(again->IsSlowed());
    EXPECT_EQ(again->SlowFX(), nullptr);
    // The spawn bonus counts again in the new life, 4 * 1.5 = 6, unlike after a slow that ran out.
    EXPECT_FLOAT_EQ(again->CurrentMovementSpeed(), 6.0f);
    Frames(1);
    // An empty template asks for a slow without an effect object; the speed change does not depend
    // on having one.
    again->ApplySpeedMultiplier(0.5f, 1.0f, engine::Template(), nullptr);
    EXPECT_TRUE(again->IsSlowed()) << "and can be slowed again";
}

TEST_F(EnemyMovementTest, FollowersChaseAndWanderersTurnBackBeyondTheirLeash) {
    EnemyMovementFollow* m = Spawn();
    Frames(3);
    engine::Vec3 v = m->GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, -6.0f, 1e-3f);

    engine::GameObject* o = app->ActiveScene().CreateGameObject("Wanderer");
    // Inactive until its fields and dependencies are set, because activation already picks the
    // first direction, which is read right after it.
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody>();
    auto* w = o->AddComponent<EnemyMovementRandom>();
    w->m_BaseMovementSpeed = 1.0f;
    w->m_TimeToChangeDirection = 1.0f;
    w->m_MaxDistanceFromPlayer = 5.0f;
    w->m_GamePaused = paused;
    w->Inject(app->ActiveScene().Container());
    o->GetTransform().SetPosition(engine::Vec3(3, 0, 0));
    o->SetActive(true);
    engine::Vec3 first = w->m_MovementDirection;
    o->GetTransform().SetPosition(engine::Vec3(20, 0, 0));
    Frames(30);
    EXPECT_EQ(w->m_MovementDirection, first) << "beyond the leash, but no change yet";
    // Together 62 frames, just past the one-second change. The way from (20, 0, 0) to the player
    // at the origin is straight along negative x, so a fresh heading has x close to -1.
    Frames(32);
    EXPECT_LT(w->m_MovementDirection.x, -0.9f) << "at its next change it heads back toward the player";
}

TEST_F(EnemyMovementTest, ASlowEffectThatParkedItselfIsNeitherParkedTwiceNorTakenFromItsNextEnemy) {
    // A puff that dies out long before the slow ends, and then parks itself.
    engine::Template puff = app->Resources().RegisterTemplate("Puff", [](engine::Scene& s) {
        engine::GameObject* o = s.CreateGameObject("Puff");
        engine::ParticleSettings settings;
        // Emission for 0.05 s and particles that live 0.1 s are over after about 0.15 s, or nine
        // frames, while the first slow lasts 2 s.
        settings.duration = 0.05f;
        settings.looping = false;
        settings.startLifetimeMin = settings.startLifetimeMax = 0.1f;
        settings.emissionRate = 60.0f;
        o->AddComponent<engine::ParticleSystem>(settings);
        o->AddComponent<ParticlePoolObject>();
        return o;
    });
    EnemyMovementFollow* first = Spawn();
    EnemyMovementFollow* second = Spawn();
    Frames(1);
    first->ApplySpeedMultiplier(0.5f, 2.0f, puff, nullptr);
    engine::GameObject* fx = first->SlowFX();
    ASSERT_NE(fx, nullptr);
    // Only half of the first slow has passed, so the effect is gone while the enemy is still
    // slowed; SlowFX must then give null rather than the parked object.
    Frames(60);
    ASSERT_EQ(ObjectPoolingSystem::ParkedCount("Puff"), 1) << "the puff parked itself";
    EXPECT_EQ(first->SlowFX(), nullptr);

    second->ApplySpeedMultiplier(0.5f, 0.5f, puff, nullptr);
    ASSERT_EQ(second->SlowFX(), fx) << "the parked puff is handed out again";
    // With the two frames below this makes seven, so the second enemy's puff has not died out and
    // its half-second slow is still on when the first one's ends.
    Frames(5);
    first->ApplySpeedMultiplier(0.5f, 0.01f, engine::Template(), nullptr); // the first slow ends now
    Frames(2);
    EXPECT_FALSE(first->IsSlowed());
    EXPECT_EQ(second->SlowFX(), fx) << "the first enemy's slow ending leaves the second's effect alone";
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Puff"), 0);

    ObjectPoolingSystem::Put(&second->GetGameObject()); // the second dies with its effect on
    // The first enemy once held the same puff, so parking it must not park the puff again: the
    // count stays at 1.
    ObjectPoolingSystem::Put(&first->GetGameObject());
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Puff"), 1);
    // If the puff were in the pool twice, both calls would return the same object.
    engine::GameObject* a = ObjectPoolingSystem::Get(puff);
    engine::GameObject* b = ObjectPoolingSystem::Get(puff);
    EXPECT_NE(a, b) << "one object is never handed out twice";
}
