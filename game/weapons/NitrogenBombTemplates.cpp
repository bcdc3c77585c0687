/*
 * Builds the nitrogen bomb's objects in code and wires them to the upgrade data. Register stores
 * one builder per template name; a builder creates a root object, adds its components and returns
 * it. The templates find one another by name: the bomb loads the hit effect, the pool loads the
 * slow effect, and the launcher made in AddToPlayer loads the bomb and the pool.
 */
#include "game/weapons/NitrogenBombTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/WeaponAOENitrogenBomb.h"
#include "game/weapons/WeaponNitrogenBomb.h"
#include "game/weapons/WeaponProjectileParabola.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTemplates.h"

#include <memory>

namespace drenchwick {
namespace {

const glm::vec4 kFrost(0.75f, 0.92f, 1.0f, 0.9f);
// Read in two places that must agree: the height of ShootPlace and the first key of the bomb's
// curve.
constexpr float kLaunchHeight = 1.5f; // over the firefighter's shoulder

// The mesh sits on a child object, so size scales the look and leaves the root's collider alone:
// the bomb is drawn at 0.8 while its trigger radius stays 0.3.
void AddLook(engine::Scene& s, engine::GameObject& root, const char* mesh, float size,
             const glm::vec4& color) {
    engine::GameObject* model = s.CreateGameObject("Model", &root.GetTransform());
    model->GetTransform().SetLocalScale(engine::Vec3(size));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    // A new material for each call, so the tint set here does not reach other objects that use the
    // same mesh.
    auto material = std::make_shared<engine::Material>(mesh);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
}

engine::ParticleSystem* AddFrost(engine::GameObject& root, bool looping) {
    engine::ParticleSettings settings;
    settings.duration = looping ? 1.0f : 0.25f;
    settings.looping = looping;
    settings.startLifetimeMin = 0.3f;
    settings.startLifetimeMax = 0.6f;
    settings.startSpeedMin = looping ? 0.3f : 2.0f;
    settings.startSpeedMax = looping ? 0.8f : 4.5f;
    settings.startSizeMin = 0.1f;
    settings.startSizeMax = 0.22f;
    settings.gravityModifier = looping ? -0.05f : 0.4f;
    // The rates fit the caps below. Looping, 14 a second living at most 0.6 s gives about 8 at
    // once, under the cap of 10; the burst emits 120 a second for 0.25 s, which is just its cap of
    // 30.
    settings.emissionRate = looping ? 14.0f : 120.0f;
    settings.maxParticles = looping ? 10 : 30;
    settings.shapeRadius = looping ? 0.35f : 0.5f;
    settings.color = kFrost;
    return root.AddComponent<engine::ParticleSystem>(settings);
}

// Lobbed up from the shoulder, over, and down onto its spot: the curve alone sets the height.
engine::GameObject* BuildBomb(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(NitrogenBombTemplates::kBomb);
    root->SetLayer(GameLayers::PlayerWeapon);
    root->AddComponent<engine::SphereCollider>(0.3f)->SetTrigger(true);
    auto* flight = root->AddComponent<WeaponProjectileParabola>();
    flight->m_TravelDuration = 0.75f;
    flight->m_MaxHeight = 3.2f;
    flight->m_CurveYOffest = 0.0f;
    // The first value is the launch height as a share of the peak, 1.5 / 3.2 = about 0.47. The
    // curve reaches 1 at 45% of the flight and 0 at its end. The 3.2 is written out here, so it
    // has to change together with m_MaxHeight.
    flight->m_YCurve = engine::AnimationCurve(
        {{0.0f, kLaunchHeight / 3.2f, 0.0f, 1.6f}, {0.45f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.6f, 0.0f}});
    flight->m_HitParticle = s.App().Resources().LoadTemplate(NitrogenBombTemplates::kHitFX);
    AddLook(s, *root, "nitrogen_bomb", 0.8f, glm::vec4(1.0f));
    return root;
}

// A unit disc that the pool's own scaling stretches to the weapon's range.
engine::GameObject* BuildPool(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(NitrogenBombTemplates::kPool);
    root->SetLayer(GameLayers::PlayerWeapon);
    // A radius of 0.5 makes the trigger one unit across, so a root scale of 4 gives a pool 4 units
    // wide, and the model child grows with it.
    root->AddComponent<engine::SphereCollider>(0.5f)->SetTrigger(true);
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* pool = root->AddComponent<WeaponAOENitrogenBomb>();
    pool->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    pool->m_WeaponUpgrade = c.upgrades.nitrogenBomb;
    pool->m_DamageBonus = c.upgrades.damage.run;
    pool->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    pool->m_RangeUpgrade = c.upgrades.range.run;
    pool->m_RangeUpgradePermanent = c.upgrades.range.permanent;
    pool->m_SlowFX = s.App().Resources().LoadTemplate(NitrogenBombTemplates::kSlowFX);
    AddLook(s, *root, "nitrogen_pool", 1.0f, glm::vec4(1.0f));
    return root;
}

// Frost drifting around a slowed enemy for as long as the slow lasts.
engine::GameObject* BuildSlowEffect(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(NitrogenBombTemplates::kSlowFX);
    AddFrost(*root, true);
    root->AddComponent<ParticlePoolObject>();
    return root;
}

// Emission stops after 0.25 s and a particle lives at most 0.6 s, so the burst is over within
// about 0.85 s.
engine::GameObject* BuildHitEffect(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(NitrogenBombTemplates::kHitFX);
    AddFrost(*root, false);
    root->AddComponent<ParticlePoolObject>();
    return root;
}

} // namespace

void NitrogenBombTemplates::Register(engine::Application& app, const GameContent& content) {
    // The pool's builder keeps this pointer and reads through it whenever it runs, so content must
    // outlive the registered template.
    const GameContent* c = &content;
    app.Resources().RegisterTemplate(kBomb, [](engine::Scene& s) { return BuildBomb(s); });
    app.Resources().RegisterTemplate(kPool, [c](engine::Scene& s) { return BuildPool(s, *c); });
    app.Resources().RegisterTemplate(kSlowFX, [](engine::Scene& s) { return BuildSlowEffect(s); });
    app.Resources().RegisterTemplate(kHitFX, [](engine::Scene& s) { return BuildHitEffect(s); });
}

void NitrogenBombTemplates::AddToPlayer(engine::Scene& s, engine::GameObject& weapon, const GameContent& c) {
    weapon.GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    // The trigger takes the weapon's plain m_Range; the range bonuses go to the launcher below.
    // Without upgrade data the range falls back to 3.
    WeaponTemplates::AddRangeTrigger(weapon,
                                     c.upgrades.nitrogenBomb ? c.upgrades.nitrogenBomb->m_Range : 3.0f);
    weapon.AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::DISTANCE;
    engine::GameObject* shootPlace = s.CreateGameObject("ShootPlace", &weapon.GetTransform());
    shootPlace->GetTransform().SetLocalPosition(engine::Vec3(0.0f, kLaunchHeight, 0.0f));

    auto* launcher = weapon.AddComponent<WeaponNitrogenBomb>();
    launcher->m_ShootPlace = &shootPlace->GetTransform();
    launcher->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    launcher->m_AttackSpeedBonus = c.upgrades.attackSpeed.run;
    launcher->m_AttackSpeedBonusPermanent = c.upgrades.attackSpeed.permanent;
    launcher->m_DamageBonus = c.upgrades.damage.run;
    launcher->m_DamageBonusPermanent = c.upgrades.damage.permanent;
    launcher->m_RangeBonus = c.upgrades.range.run;
    launcher->m_RangeBonusPermanent = c.upgrades.range.permanent;
    launcher->m_WeaponUpgrade = c.upgrades.nitrogenBomb;
    launcher->m_ProjectilesUpgradePermanent = c.upgrades.projectiles;
    launcher->m_ShootTemplate = s.App().Resources().LoadTemplate(kBomb);
    launcher->m_AoE = s.App().Resources().LoadTemplate(kPool);
}

} // namespace drenchwick
