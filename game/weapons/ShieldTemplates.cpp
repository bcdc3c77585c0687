/*
 * Builds the player's bubble in two stages. Register stores builders for the burst's damage volume
 * and for its particles, and AddToPlayer later puts the visible bubble and its PlayerShield on a
 * weapon object. AddToPlayer loads the two burst templates by the same keys, so Register is
 * expected to have run first. Burst and shield share one bubble upgrade, while the damage and
 * range upgrades go to the burst alone.
 */
#include "game/weapons/ShieldTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScalePunchFeedback.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/player/PlayerLife.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/PlayerShield.h"
#include "game/weapons/WeaponAOEBubble.h"
#include "game/weapons/WeaponTarget.h"

#include <memory>

namespace drenchwick {
namespace {

constexpr float kBubbleSize = 2.4f; // the bubble mesh is one unit tall, standing on the ground

// The burst's volume is a unit sphere that the bubble's explosion area scales.
engine::GameObject* BuildBurst(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(ShieldTemplates::kBubbleBurst);
    root->SetLayer(GameLayers::PlayerWeapon);
    root->AddComponent<engine::SphereCollider>(1.0f)->SetTrigger(true);
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* burst = root->AddComponent<WeaponAOEBubble>();
    burst->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    // The same upgrade object is given to the shield in AddToPlayer, so a change to it reaches
    // both the bubble and its burst.
    burst->m_WeaponUpgrade = c.upgrades.bubble;
    burst->m_DamageBonus = c.upgrades.damage.run;
    burst->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    burst->m_RangeUpgrade = c.upgrades.range.run;
    burst->m_RangeUpgradePermanent = c.upgrades.range.permanent;
    return root;
}

engine::GameObject* BuildBurstEffect(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(ShieldTemplates::kBubbleBurstFX);
    engine::ParticleSettings settings;
    settings.duration = 0.2f;
    settings.looping = false;
    settings.startLifetimeMin = 0.35f;
    settings.startLifetimeMax = 0.6f;
    settings.startSpeedMin = 5.0f;
    settings.startSpeedMax = 8.0f;
    settings.startSizeMin = 0.15f;
    settings.startSizeMax = 0.35f;
    settings.gravityModifier = 0.3f;
    // Over the 0.2 seconds of emission this gives 200 * 0.2 = 40 particles, which is the cap
    // below; the three values have to be changed together.
    settings.emissionRate = 200.0f;
    settings.maxParticles = 40;
    settings.shapeRadius = 1.0f;
    settings.color = glm::vec4(0.7f, 0.9f, 1.0f, 0.85f);
    root->AddComponent<engine::ParticleSystem>(settings);
    root->AddComponent<ParticlePoolObject>();
    return root;
}

} // namespace

void ShieldTemplates::Register(engine::Application& app, const GameContent& content) {
    // Only the address is captured, so the content has to stay alive for as long as bursts can be
    // built.
    const GameContent* c = &content;
    app.Resources().RegisterTemplate(kBubbleBurst, [c](engine::Scene& s) { return BuildBurst(s, *c); });
    app.Resources().RegisterTemplate(kBubbleBurstFX, [](engine::Scene& s) { return BuildBurstEffect(s); });
}

void ShieldTemplates::AddToPlayer(engine::Scene& s, engine::GameObject& weapon, const GameContent& c) {
    // On the ground at the player's feet, so the burst meets the enemies where they walk.
    weapon.GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    engine::GameObject* model = s.CreateGameObject("Model", &weapon.GetTransform());
    model->GetTransform().SetLocalScale(engine::Vec3(kBubbleSize));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("bubble");
    // Each call makes its own material, so changing the opacity or shake of this bubble leaves any
    // other bubble alone.
    auto material = std::make_shared<engine::Material>("bubble");
    material->SetColor(glm::vec4(0.55f, 0.85f, 1.0f, 0.35f));
    // Both shader inputs start at zero, so a new bubble shows neither damage nor shaking before
    // the shield sets them.
    material->SetFloat(PlayerShield::c_DamageOpacity, 0.0f);
    material->SetFloat(PlayerShield::c_HitShake, 0.0f);
    renderer->SetSharedMaterial(material);
    model->SetActive(false); // up when the bubble first comes up

    auto* shield = weapon.AddComponent<PlayerShield>();
    shield->m_Model = model;
    // The shield is handed the templates, not finished objects; nothing of the burst is built into
    // the player here.
    shield->m_ExplosionAOEDamage = s.App().Resources().LoadTemplate(kBubbleBurst);
    shield->m_ExplosionParticle = s.App().Resources().LoadTemplate(kBubbleBurstFX);
    engine::Transform* player = weapon.GetTransform().Parent();
    // Only the direct parent is searched, so the weapon must hang right under the object that
    // carries PlayerLife. Without a parent the shield gets null.
    shield->m_PlayerLife = player ? player->Owner().GetComponent<PlayerLife>() : nullptr;
    shield->m_Upgrade = c.upgrades.bubble;
    shield->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    // The bubble pops up with a wobble each time it comes back.
    shield->m_ActivateShieldFeedbacks = weapon.AddComponent<engine::FeedbackPlayer>();
    // The feedback player sits on the weapon while the punch acts on the model, so the component
    // stays on an active object even while the model is switched off.
    shield->m_ActivateShieldFeedbacks->Add<engine::ScalePunchFeedback>(*model, 0.18f, 0.3f);
}

} // namespace drenchwick
