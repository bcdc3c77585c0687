/*
 * Assembles the sprinkler on an existing weapon object from two halves: a trigger volume that
 * carries the upgrades and does the hitting, and a head with jets that is only for show. The
 * halves meet in the volume's collider, which SprinklerSpray reads to find where the jets land.
 * The volume, head and nozzle therefore have to be built before the look is wired to them.
 */
#include "game/weapons/SprinklerTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/weapons/SprinklerSpray.h"
#include "game/weapons/WeaponAOESprinkler.h"
#include "game/weapons/WeaponSprinkler.h"
#include "game/weapons/WeaponTarget.h"

#include <memory>

namespace drenchwick {
namespace {

// Droplets where a jet lands: the emitter moves round with the jet and leaves a wet ring.
engine::ParticleSettings Landing() {
    engine::ParticleSettings p;
    p.startLifetimeMin = 0.25f;
    p.startLifetimeMax = 0.5f;
    p.startSpeedMin = 0.8f;
    p.startSpeedMax = 1.8f;
    p.startSizeMin = 0.08f;
    p.startSizeMax = 0.16f;
    p.gravityModifier = 0.5f;
    // With lifetimes of at most 0.5 seconds, 30 per second keeps no more than about 15 droplets
    // alive, just under the cap of 16, so the trail is not cut short.
    p.emissionRate = 30.0f;
    p.maxParticles = 16;
    p.shapeRadius = 0.15f;
    p.color = glm::vec4(0.6f, 0.85f, 1.0f, 0.85f);
    return p;
}

} // namespace

void SprinklerTemplates::AddToPlayer(engine::Scene& s, engine::GameObject& weaponObject,
                                     const GameContent& c) {
    engine::GameObject* root = &weaponObject;
    auto* weapon = root->AddComponent<WeaponSprinkler>();
    weapon->m_WeaponUpgrade = c.upgrades.sprinkler;

    // The spray: everything within its reach of the player is hit on the sprinkler's interval.
    engine::GameObject* spray = s.CreateGameObject("Spray", &root->GetTransform());
    spray->SetLayer(GameLayers::PlayerWeapon);
    spray->AddComponent<engine::SphereCollider>(kSprayRadius)->SetTrigger(true);
    spray->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* volume = spray->AddComponent<WeaponAOESprinkler>();
    volume->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    // Weapon and volume share one upgrade object and so work from the same level.
    volume->m_WeaponUpgrade = c.upgrades.sprinkler;
    volume->m_AttackSpeedUpgrade = c.upgrades.attackSpeed.run;
    volume->m_AttackSpeedBonusPermanent = c.upgrades.attackSpeed.permanent;
    volume->m_DamageBonus = c.upgrades.damage.run;
    volume->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    volume->m_RangeUpgrade = c.upgrades.range.run;
    volume->m_RangeUpgradePermanent = c.upgrades.range.permanent;

    // The head sits on the firefighter's back and turns; the jets arc from it to the reach.
    engine::GameObject* head = s.CreateGameObject("Head", &root->GetTransform());
    head->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.55f, -0.3f));
    head->GetTransform().SetLocalScale(engine::Vec3(0.6f));
    auto* renderer = head->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("sprinkler");
    auto material = std::make_shared<engine::Material>("sprinkler");
    material->SetColor(glm::vec4(1.0f));
    renderer->SetSharedMaterial(material);
    // As a child of the head the nozzle turns and shrinks with it: its 0.65 becomes 0.65 * 0.6 =
    // 0.39, which puts the jets' start 1.94 above an unscaled weapon object.
    engine::GameObject* nozzle = s.CreateGameObject("Nozzle", &head->GetTransform());
    nozzle->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.65f, 0.0f));

    auto* look = root->AddComponent<SprinklerSpray>();
    look->m_Head = &head->GetTransform();
    look->m_Nozzle = &nozzle->GetTransform();
    // Without this collider SprinklerSpray would still turn the head but draw no jets.
    look->m_Reach = spray->GetComponent<engine::SphereCollider>();
    for (int j = 0; j < kJets; ++j) {
        // Jets and landings hang from the weapon object, not from the head. Their positions are
        // worked out in world space with the turning angle already in them, so they need nothing
        // from the head's own rotation.
        engine::GameObject* jet = s.CreateGameObject("Jet", &root->GetTransform());
        auto* line = jet->AddComponent<engine::LineRenderer>();
        line->SetColor(glm::vec4(0.5f, 0.8f, 1.0f, 0.75f));
        // The line starts at the nozzle, so it is narrow there and widens towards the landing.
        line->SetWidth(0.1f, 0.22f);
        look->m_Jets.push_back(line);
        engine::GameObject* landing = s.CreateGameObject("Landing", &root->GetTransform());
        landing->AddComponent<engine::ParticleSystem>(Landing());
        // One landing is added for each line, in the same pass, because SprinklerSpray pairs the
        // two lists by index.
        look->m_Landings.push_back(&landing->GetTransform());
    }
}

} // namespace drenchwick
