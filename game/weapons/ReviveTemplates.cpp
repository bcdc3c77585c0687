/*
 * Supplies the two pooled objects of a revive as builder functions stored under string keys, so a
 * scene is only needed when one is built. The blast is a trigger sphere on the player weapon
 * layer, wired to the pause state and to both the run and the permanent damage upgrade. The effect
 * is a single short burst of particles with a pool component beside it and deals no damage.
 */
#include "game/weapons/ReviveTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/WeaponAOERevive.h"
#include "game/weapons/WeaponTarget.h"

namespace drenchwick {
namespace {

engine::GameObject* BuildBlast(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(ReviveTemplates::kReviveBlast);
    root->SetLayer(GameLayers::PlayerWeapon);
    root->AddComponent<engine::SphereCollider>(ReviveTemplates::kBlastRadius)->SetTrigger(true);
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* blast = root->AddComponent<WeaponAOERevive>();
    blast->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    blast->m_DamageBonus = c.upgrades.damage.run;
    blast->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    return root;
}

engine::GameObject* BuildEffect(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(ReviveTemplates::kReviveFX);
    engine::ParticleSettings settings;
    settings.duration = 0.3f;
    settings.looping = false;
    settings.startLifetimeMin = 0.5f;
    settings.startLifetimeMax = 0.9f;
    settings.startSpeedMin = 4.0f;
    settings.startSpeedMax = 7.0f;
    settings.startSizeMin = 0.25f;
    settings.startSizeMax = 0.45f;
    settings.gravityModifier = -0.1f; // the spray drifts up a little as it spreads
    // At this rate 0.3 seconds of emission gives 160 * 0.3 = 48 particles, exactly the cap below,
    // so raising the rate or the duration alone would not make a fuller burst.
    settings.emissionRate = 160.0f;
    settings.maxParticles = 48;
    settings.shapeRadius = 0.6f;
    settings.color = glm::vec4(0.55f, 0.85f, 1.0f, 0.9f);
    root->AddComponent<engine::ParticleSystem>(settings);
    root->AddComponent<ParticlePoolObject>();
    return root;
}

} // namespace

void ReviveTemplates::Register(engine::Application& app, const GameContent& content) {
    // The builder keeps this pointer rather than a copy, so the content must outlive every later
    // build of the blast.
    const GameContent* c = &content;
    app.Resources().RegisterTemplate(kReviveBlast, [c](engine::Scene& s) { return BuildBlast(s, *c); });
    app.Resources().RegisterTemplate(kReviveFX, [](engine::Scene& s) { return BuildEffect(s); });
}

} // namespace drenchwick
