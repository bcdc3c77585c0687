/*
 * Builds the recipes of the shooting enemies, which differ only in their component class. Each
 * recipe has three parts: `registerTemplates` stores a builder for the enemy's shot, `add` creates
 * the component, and `complete` gives it the fire rate, the shot template and a spawn point. The
 * shot is tied to its enemy by name alone, through ShotName, so registering and loading must both
 * use that function. When the shot template is built, it takes its damage, speed, lifetime and
 * color from the same tuning as the enemy.
 */
#include "game/enemies/ShooterRecipes.h"

#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyEmber.h"
#include "game/enemies/EnemyFirePillar.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemySparky.h"
#include "game/enemies/EnemyTuning.h"

#include <memory>

namespace drenchwick {
namespace {

constexpr float kShotRadius = 0.25f;

// A glowing ball that flies level with the ground and burns the player it touches.
engine::GameObject* BuildShot(engine::Scene& s, const EnemyTuning& t) {
    GameAssets assets = GameAssets::From(s.App().Resources());
    engine::GameObject* root = s.CreateGameObject(ShooterRecipes::ShotName(t.name));
    root->SetLayer(GameLayers::EnemyAttack);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Freezing the height keeps the flight level, and freezing rotation keeps contacts from
    // spinning the shot.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    root->AddComponent<engine::SphereCollider>(kShotRadius)->SetTrigger(true);
    auto* damage = root->AddComponent<EnemyDamage>();
    damage->m_Damage = t.shooter.projectileDamage;
    damage->m_DamageInterval = 0.0f; // it hurts at its first touch, then it is gone
    damage->m_GamePaused = assets.gamePaused;
    damage->m_DamageBonus = assets.globalDamageBonus;
    auto* shot = root->AddComponent<EnemyProjectile>();
    shot->m_TravelSpeed = t.shooter.projectileSpeed;
    shot->m_MaxActiveTime = t.shooter.projectileLifetime;
    shot->m_GamePaused = assets.gamePaused;

    engine::GameObject* model = s.CreateGameObject("Model", &root->GetTransform());
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("projectile");
    // A new material for each built template, so tinting one enemy's shot leaves the others' color
    // alone.
    auto material = std::make_shared<engine::Material>("projectile");
    material->SetColor(t.look.color);
    renderer->SetSharedMaterial(material);

    // Particles stay where they were born, so the moving shot leaves a short streak of sparks.
    engine::GameObject* streak = s.CreateGameObject("Streak", &root->GetTransform());
    streak->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.5f, 0.0f));
    engine::ParticleSettings sparks;
    sparks.startLifetimeMin = 0.15f;
    sparks.startLifetimeMax = 0.3f;
    sparks.startSpeedMin = 0.1f;
    sparks.startSpeedMax = 0.4f;
    sparks.startSizeMin = 0.08f;
    sparks.startSizeMax = 0.16f;
    sparks.emissionRate = 30.0f;
    // Enough for the streak: 30 a second living up to 0.3 s makes about 9 at once.
    sparks.maxParticles = 10;
    sparks.shapeRadius = 0.1f;
    sparks.color = glm::vec4(1.0f, 0.75f, 0.3f, 0.85f);
    streak->AddComponent<engine::ParticleSystem>(sparks);
    return root;
}

// Works for any kind derived from EnemyShooter; the cast is unchecked, so a recipe for another
// class must not use it.
void CompleteShooter(EnemyBase& enemy, const EnemyRecipeContext& c) {
    auto& shooter = static_cast<EnemyShooter&>(enemy);
    shooter.m_FireRate = c.tuning.shooter.fireRate;
    shooter.m_Projectile = c.scene.App().Resources().LoadTemplate(ShooterRecipes::ShotName(c.tuning.name));
    // Shots leave from the middle of the body, on the ground where the player's body is.
    engine::GameObject* point = c.scene.CreateGameObject("ProjectileSpawnPoint", &c.root.GetTransform());
    shooter.m_ProjectileSpawnPoint = &point->GetTransform();
}

// The builder is stored under the shot's name and may run after this call returns, so it captures
// its own copy of the tuning rather than a reference. An enemy named "ember" gets its shot under
// "emberShot".
void RegisterShot(engine::Application& app, const EnemyTuning& tuning, const GameContent&) {
    const EnemyTuning t = tuning;
    app.Resources().RegisterTemplate(ShooterRecipes::ShotName(t.name),
                                     [t](engine::Scene& s) { return BuildShot(s, t); });
}

// `Kind` must derive from EnemyShooter, because CompleteShooter casts to that class. A new
// shooting enemy needs only another instantiation of this template.
template <class Kind> EnemyKindRecipe Shooter() {
    EnemyKindRecipe r;
    r.add = [](engine::GameObject& root) -> EnemyBase* { return root.AddComponent<Kind>(); };
    r.complete = &CompleteShooter;
    r.registerTemplates = &RegisterShot;
    return r;
}

} // namespace

EnemyKindRecipe ShooterRecipes::Ember() {
    return Shooter<EnemyEmber>();
}

EnemyKindRecipe ShooterRecipes::Sparky() {
    return Shooter<EnemySparky>();
}

EnemyKindRecipe ShooterRecipes::FirePillar() {
    return Shooter<EnemyFirePillar>();
}

} // namespace drenchwick
