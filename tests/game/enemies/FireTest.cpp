/*
 * Spawns fires from their content templates and checks how their size, collider, shake material
 * and death events respond to damage. The fixture loads the content and makes the enemies inert
 * before it starts the scene. Each test then creates its fire, steps frames to get past the growth
 * after spawning, and calls TakeDamage directly. Results are read from the fire's own members, so
 * the time between hits is counted in frames, sixty to the second.
 */
#include "engine/di/DiContainer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyFire.h"
#include "support/GameSceneFixture.h"

#include <algorithm>

using namespace drenchwick;

namespace {

class FireTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
    }
    EnemyFire* Spawn() {
        engine::GameObject* o =
            app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate("Firespire"));
        o->GetTransform().SetPosition(engine::Vec3(30, 0, 30));
        return o->GetComponent<EnemyFire>();
    }
    float Shake(EnemyFire* f) { return f->m_ModelRenderer->GetMaterial()->GetFloat(EnemyFire::c_HitShake); }
};

} // namespace

TEST_F(FireTest, SizeAndColliderFollowLife) {
    // Half the life leaves 0.65 of the size, not 0.5, so scale is not simply proportional to life.
    // The collider takes the same factor from its authored radius, which keeps the hit area
    // matched to the model.
    EnemyFire* fire = Spawn();
    Frames(60);
    float authored = content.enemies["Firespire"].radius;
    EXPECT_FLOAT_EQ(fire->m_Model->LocalScale().x, 1.0f) << "grown in";
    fire->TakeDamage(fire->MaxLife() * 0.5f);
    EXPECT_NEAR(fire->m_Model->LocalScale().x, 0.65f, 1e-5f);
    EXPECT_NEAR(fire->Collider()->Radius(), authored * 0.65f, 1e-5f);
}

TEST_F(FireTest, AHitDuringTheGrowthDoesNotStopIt) {
    EnemyFire* fire = Spawn();
    // Six frames are a tenth of a second, so the hit lands while the fire is still growing. The
    // growth ends at 1.0 although half the life is gone. The size is worked out from life again at
    // the next hit, which brings it below 0.7.
    Frames(6);
    fire->TakeDamage(fire->MaxLife() * 0.5f);
    Frames(60);
    EXPECT_FLOAT_EQ(fire->m_Model->LocalScale().x, 1.0f)
        << "it grows to full size and stays so until the next hit";
    fire->TakeDamage(1.0f);
    EXPECT_LT(fire->m_Model->LocalScale().x, 0.7f);
}

TEST_F(FireTest, ShakeHoldsHalfASecondAfterTheLastHitThenFades) {
    EnemyFire* fire = Spawn();
    Frames(40);
    fire->TakeDamage(1.0f);
    // The second hit restarts the hold: 18 + 29 = 47 frames after the first hit, about 0.78 s, the
    // shake is still at full strength. Measured from the second hit, it is fading at 49 frames and
    // gone at 79.
    Frames(18);
    fire->TakeDamage(1.0f);
    Frames(29); // just under half a second after the second hit
    EXPECT_FLOAT_EQ(Shake(fire), 1.0f);
    Frames(20);
    EXPECT_GT(Shake(fire), 0.0f);
    EXPECT_LT(Shake(fire), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Shake(fire), 0.0f);

    fire->TakeDamage(1e9f);
    EXPECT_FLOAT_EQ(Shake(fire), 0.0f) << "a lethal hit starts no shake";
}

TEST_F(FireTest, ALethalHitRunsTheDeathSequenceInOrder) {
    EnemyFire* fire = Spawn();
    Frames(40);
    std::vector<std::string> order;
    // Each handler records whether the object is still active when it is called, so the two
    // strings prove both the order of the events and the moment of the return to the pool between
    // them.
    fire->OnDead.Add(this, 0, [&](EnemyBase*) {
        order.push_back(fire->GetGameObject().ActiveSelf() ? "dead" : "dead-inactive");
    });
    fire->OnTakeDamage.Add(this, 1, [&](EnemyBase*) {
        order.push_back(fire->GetGameObject().ActiveSelf() ? "hit" : "hit-pooled");
    });
    float experience = assets.playerExperience->Value();
    fire->TakeDamage(fire->MaxLife() * 3.0f);
    EXPECT_FLOAT_EQ(fire->Life(), 0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"dead", "hit-pooled"}))
        << "OnDead, back to the pool, then OnTakeDamage";
    EXPECT_FLOAT_EQ(assets.playerExperience->Value(), experience) << "inert content gives no experience";
    fire->TakeDamage(5.0f);
    EXPECT_EQ(order.size(), 2u) << "a hit on a dead enemy is ignored";
}

TEST_F(FireTest, BossesAloneStandInARingOfHeatThatShrinksWithThem) {
    // Goes through every enemy in the content, so a newly added one is checked against its boss
    // flag without a change here.
    for (const auto& [name, tuning] : content.enemies) {
        SCOPED_TRACE(name);
        engine::GameObject* o =
            app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate(name));
        ASSERT_NE(o, nullptr);
        std::vector<engine::MeshRenderer*> renderers;
        o->GetComponentsInChildren(renderers, true);
        int rings = 0;
        for (engine::MeshRenderer* r : renderers) {
            rings += r->Mesh() == "boss_aura" ? 1 : 0;
        }
        EXPECT_EQ(rings, tuning.boss ? 1 : 0);
    }
    EnemyFire* boss =
        dynamic_cast<EnemyFire*>(app->ActiveScene()
                                     .Container()
                                     .Instantiate(app->Resources().LoadTemplate("Firespire_Boss"))
                                     ->GetComponent<EnemyBase>());
    ASSERT_NE(boss, nullptr);
    // The growth has to finish first, or the full size read below would be too small to compare
    // with.
    Frames(60);
    std::vector<engine::MeshRenderer*> renderers;
    boss->GetGameObject().GetComponentsInChildren(renderers, true);
    auto ring = std::find_if(renderers.begin(), renderers.end(),
                             [](engine::MeshRenderer* r) { return r->Mesh() == "boss_aura"; });
    ASSERT_NE(ring, renderers.end());
    const float full = (*ring)->GetTransform().LossyScale().x;
    boss->TakeDamage(boss->MaxLife() * 0.5f);
    EXPECT_NEAR((*ring)->GetTransform().LossyScale().x, full * 0.65f, 1e-3f) << "the ring is the boss's size";
}
