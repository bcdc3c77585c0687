/*
 * Builds the recipe for a floor patch of fire. Its `add` puts the enemy component on the root;
 * `complete` then copies the decay values from the tuning, loads the templates the patch refers to
 * and hangs two particle systems under the root. The flames burn by themselves, while the smoke
 * emits nothing until it is told to. The sphere collider must already be on the root when
 * `complete` runs, or the switch to a trigger is skipped.
 */
#include "game/enemies/FireTrailRecipes.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/EffectTemplates.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/EnemyTuning.h"

namespace drenchwick {
namespace {

// The flames cover 80% of the enemy's radius: 0.5 gives 0.4. At 22 particles a second, each living
// 0.7 s at most, about 15 are alive at once, so the cap of 24 leaves some room.
engine::ParticleSystem* AddTrailFlames(engine::Scene& s, engine::GameObject& root, float radius,
                                       const glm::vec4& color) {
    engine::GameObject* object = s.CreateGameObject("Flames", &root.GetTransform());
    engine::ParticleSettings flames;
    flames.startLifetimeMin = 0.35f;
    flames.startLifetimeMax = 0.7f;
    flames.startSpeedMin = 0.3f;
    flames.startSpeedMax = 0.9f;
    flames.startSizeMin = 0.22f;
    flames.startSizeMax = 0.45f;
    flames.gravityModifier = -0.3f; // flames rise
    flames.emissionRate = 22.0f;
    flames.maxParticles = 24;
    flames.shapeRadius = radius * 0.8f;
    // Only the alpha is replaced; red, green and blue stay as the designer set them.
    flames.color = glm::vec4(glm::vec3(color), 0.85f);
    return object->AddComponent<engine::ParticleSystem>(flames);
}

engine::ParticleSystem* AddHitSmoke(engine::Scene& s, engine::GameObject& root) {
    engine::GameObject* object = s.CreateGameObject("Smoke", &root.GetTransform());
    engine::ParticleSettings smoke;
    smoke.looping = false;
    smoke.playOnAwake = false; // it only puffs, when water hits the flames
    smoke.emissionRate = 0.0f;
    smoke.startLifetimeMin = 0.5f;
    smoke.startLifetimeMax = 0.9f;
    smoke.startSpeedMin = 0.4f;
    smoke.startSpeedMax = 0.9f;
    smoke.startSizeMin = 0.25f;
    smoke.startSizeMax = 0.4f;
    smoke.gravityModifier = -0.1f;
    smoke.maxParticles = 12;
    smoke.shapeRadius = 0.3f;
    smoke.color = glm::vec4(0.75f, 0.75f, 0.78f, 0.6f);
    return object->AddComponent<engine::ParticleSystem>(smoke);
}

} // namespace

EnemyKindRecipe FireTrailRecipes::FireTrail() {
    EnemyKindRecipe r;
    r.add = [](engine::GameObject& root) -> EnemyBase* { return root.AddComponent<EnemyFireTrail>(); };
    r.complete = [](EnemyBase& enemy, const EnemyRecipeContext& c) {
        auto& trail = static_cast<EnemyFireTrail&>(enemy);
        const EnemyTuning::Trail& t = c.tuning.trail;
        engine::ResourceStore& resources = c.scene.App().Resources();
        trail.m_DelayToDecay = t.delayToDecay;
        trail.m_DecayFactor = t.decayFactor;
        trail.m_ChanceToSpawnOtherEnemy = t.spawnChance;
        // With an empty name no template is looked up, and m_EnemyTemplate keeps its default.
        if (!t.spawns.empty()) {
            trail.m_EnemyTemplate = resources.LoadTemplate(t.spawns);
        }
        trail.m_FloorBurnedEffect = resources.LoadTemplate(EffectTemplates::kBurnedFloor);
        trail.m_DeathSmokeParticle = resources.LoadTemplate(EffectTemplates::kTrailSmoke);
        trail.m_Fire = {AddTrailFlames(c.scene, c.root, c.tuning.radius, c.tuning.look.color)};
        trail.m_SmokeParticle = AddHitSmoke(c.scene, c.root);
        // A patch on the floor: walked through, never pushed against.
        if (auto* collider = c.root.GetComponent<engine::SphereCollider>()) {
            collider->SetTrigger(true);
        }
    };
    return r;
}

} // namespace drenchwick
