/*
 * Builds in code the objects behind the companion fairies: the fairy, its strike, two particle
 * bursts and the weapon on the player. Register stores one builder per template name, and
 * AddToPlayer fits an existing object with the weapon. The parts are chained by name: the weapon
 * loads the fairy, the fairy loads the strike and the attack burst, and the strike loads the hit
 * burst, so the chain needs all four names registered. The fairy, the strike and the weapon are
 * given the same fairies upgrade.
 */
#include "game/weapons/FairyTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/WeaponAOEOceanFairyFixed.h"
#include "game/weapons/WeaponOceanFairyFixed.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTemplates.h"

#include <memory>

namespace drenchwick {
namespace {

constexpr glm::vec4 kFairyColour{0.45f, 0.9f, 1.0f, 1.0f};

// Behaviour and trail sit on the root and the mesh on a child, so the model can be shifted without
// moving the fairy itself.
engine::GameObject* BuildFairy(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(FairyTemplates::kFairy);
    auto* fairy = root->AddComponent<OceanFairyFixed>();
    fairy->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    fairy->m_FairyAttack = s.App().Resources().LoadTemplate(FairyTemplates::kStrike);
    fairy->m_AttackFX = s.App().Resources().LoadTemplate(FairyTemplates::kAttackFX);
    fairy->m_MinCooldown = 1.0f;
    fairy->m_WeaponUpgrade = c.upgrades.fairies;
    fairy->m_AttackSpeedBonus = c.upgrades.attackSpeed.run;
    fairy->m_AttackSpeedBonusPermanent = c.upgrades.attackSpeed.permanent;
    fairy->m_DamageBonus = c.upgrades.damage.run;
    fairy->m_DamageBonusPermanent = c.upgrades.damage.permanent;

    // The model's feet are at its origin: it floats a little below the ring's height.
    engine::GameObject* model = s.CreateGameObject("Model", &root->GetTransform());
    model->GetTransform().SetLocalPosition(engine::Vec3(0.0f, -0.9f, 0.0f));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("fairy");
    auto material = std::make_shared<engine::Material>("fairy");
    material->SetColor(kFairyColour);
    renderer->SetSharedMaterial(material);

    // A faint trail of sparkles as it flies.
    engine::ParticleSettings trail;
    trail.startLifetimeMin = 0.25f;
    trail.startLifetimeMax = 0.45f;
    trail.startSpeedMin = 0.1f;
    trail.startSpeedMax = 0.4f;
    trail.startSizeMin = 0.05f;
    trail.startSizeMax = 0.1f;
    trail.emissionRate = 14.0f;
    // At 14 a second, each living 0.45 seconds at most, about 6 sparkles are alive at once, so
    // this cap leaves room to spare.
    trail.maxParticles = 10;
    trail.shapeRadius = 0.15f;
    trail.color = glm::vec4(0.8f, 0.97f, 1.0f, 0.8f);
    root->AddComponent<engine::ParticleSystem>(trail);
    return root;
}

// The area that a fairy's attack hurts: a trigger sphere on the player's weapon layer, given the
// same damage upgrades as the fairy.
engine::GameObject* BuildStrike(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(FairyTemplates::kStrike);
    root->SetLayer(GameLayers::PlayerWeapon);
    root->AddComponent<engine::SphereCollider>(FairyTemplates::kStrikeRadius)->SetTrigger(true);
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* strike = root->AddComponent<WeaponAOEOceanFairyFixed>();
    strike->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    strike->m_WeaponUpgrade = c.upgrades.fairies;
    strike->m_DamageBonus = c.upgrades.damage.run;
    strike->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    strike->m_DamageFX = s.App().Resources().LoadTemplate(FairyTemplates::kHitFX);
    strike->m_DamageFXWarm = 48; // a strike can hit a score of a packed crowd, and they overlap
    return root;
}

// A short burst of particles that goes back to the pool once they have died out.
engine::GameObject* BuildBurst(engine::Scene& s, const char* name, const engine::ParticleSettings& settings) {
    engine::GameObject* root = s.CreateGameObject(name);
    root->AddComponent<engine::ParticleSystem>(settings);
    root->AddComponent<ParticlePoolObject>();
    return root;
}

// Speed and size are upper bounds, and the lower ones are derived from them: a speed of 3 gives
// 1.5 to 3, a size of 0.18 gives 0.108 to 0.18.
engine::ParticleSettings Burst(float speed, float size, int count, const glm::vec4& colour) {
    engine::ParticleSettings p;
    p.duration = 0.1f;
    // A looping burst would not die out, and so would not go back to the pool.
    p.looping = false;
    p.startLifetimeMin = 0.2f;
    p.startLifetimeMax = 0.4f;
    p.startSpeedMin = speed * 0.5f;
    p.startSpeedMax = speed;
    p.startSizeMin = size * 0.6f;
    p.startSizeMax = size;
    p.gravityModifier = 0.4f;
    // Tied to the 0.1 second duration above so that one burst emits about count particles: 12
    // gives 120 a second, and a tenth of a second of that is 12. A change to the duration needs a
    // new factor here.
    p.emissionRate = static_cast<float>(count) * 10.0f;
    p.maxParticles = count;
    p.shapeRadius = 0.2f;
    p.color = colour;
    return p;
}

} // namespace

void FairyTemplates::Register(engine::Application& app, const GameContent& content) {
    // The builders keep this pointer and run later, when an object is made from a template, so the
    // content must outlive the registrations.
    const GameContent* c = &content;
    engine::ResourceStore& r = app.Resources();
    r.RegisterTemplate(kFairy, [c](engine::Scene& s) { return BuildFairy(s, *c); });
    r.RegisterTemplate(kStrike, [c](engine::Scene& s) { return BuildStrike(s, *c); });
    r.RegisterTemplate(kAttackFX, [](engine::Scene& s) {
        return BuildBurst(s, kAttackFX, Burst(1.5f, 0.12f, 8, glm::vec4(0.85f, 0.98f, 1.0f, 0.9f)));
    });
    r.RegisterTemplate(kHitFX, [](engine::Scene& s) {
        return BuildBurst(s, kHitFX, Burst(3.0f, 0.18f, 12, glm::vec4(0.4f, 0.8f, 1.0f, 0.9f)));
    });
}

// Unlike the builders above, this creates no object of its own: it adds the weapon's parts to one
// the caller has made and moves that to the ring's height.
void FairyTemplates::AddToPlayer(engine::Scene& scene, engine::GameObject& weaponObject,
                                 const GameContent& content) {
    engine::GameObject* root = &weaponObject;
    root->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.6f, 0.0f)); // the ring's height
    auto* weapon = root->AddComponent<WeaponOceanFairyFixed>();
    weapon->m_Range = 7.0f;
    // The trigger takes its size from m_Range, so the range has to be set first.
    WeaponTemplates::AddRangeTrigger(*root, weapon->m_Range);
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::DISTANCE;
    weapon->m_GamePaused = GameAssets::From(scene.App().Resources()).gamePaused;
    weapon->m_FairyTemplate = scene.App().Resources().LoadTemplate(kFairy);
    weapon->m_WeaponUpgrade = content.upgrades.fairies;
    weapon->m_RangeBonus = content.upgrades.range.run;
    weapon->m_RangeBonusPermanent = content.upgrades.range.permanent;
    weapon->m_ProjectileBonusPermanent = content.upgrades.projectiles;
}

} // namespace drenchwick
