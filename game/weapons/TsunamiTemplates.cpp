/*
 * Builds the tsunami weapon together with the single wave it reuses for its casts. BuildWave makes
 * a ring of wall segments, a trigger sphere and two kinds of spray under one root, all sized for a
 * radius of one, so that the Tsunami component can widen everything through the root's scale.
 * AddToPlayer creates the weapon, gives it the attack speed, damage and range bonuses and then
 * hands it the finished wave.
 */
#include "game/weapons/TsunamiTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/strydle/StrydleMovement.h"
#include "game/weapons/Tsunami.h"
#include "game/weapons/WeaponAOETsunami.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTsunami.h"

#include <cmath>
#include <memory>

namespace drenchwick {
namespace {

// Foam thrown up from the crest as the wave runs outward.
engine::ParticleSettings CrestFoam() {
    engine::ParticleSettings p;
    // Tied to the sweep's own duration, so the crest throws foam for as long as the wave runs and
    // then stops, which lets the wave's final wait come to an end.
    p.duration = TsunamiTemplates::kDuration;
    p.looping = false;
    p.startLifetimeMin = 0.3f;
    p.startLifetimeMax = 0.6f;
    p.startSpeedMin = 1.0f;
    p.startSpeedMax = 2.5f;
    p.startSizeMin = 0.15f;
    p.startSizeMax = 0.3f;
    p.gravityModifier = 0.6f;
    // With lifetimes of at most 0.6 seconds there are about 8 particles alive per emitter, below
    // the cap of 12.
    p.emissionRate = 14.0f;
    p.maxParticles = 12;
    p.shapeRadius = 0.3f;
    p.color = glm::vec4(0.85f, 0.95f, 1.0f, 0.9f);
    return p;
}

// The splash at the player's feet as the wave breaks out of the ground.
engine::ParticleSettings Burst() {
    engine::ParticleSettings p;
    p.duration = 0.25f;
    p.looping = false;
    p.startLifetimeMin = 0.5f;
    p.startLifetimeMax = 0.9f;
    p.startSpeedMin = 3.0f;
    p.startSpeedMax = 6.0f;
    p.startSizeMin = 0.2f;
    p.startSizeMax = 0.4f;
    p.gravityModifier = 0.9f;
    // A quarter of a second at this rate gives 160 * 0.25 = 40 particles, exactly the cap.
    p.emissionRate = 160.0f;
    p.maxParticles = 40;
    p.shapeRadius = 0.8f;
    p.color = glm::vec4(0.55f, 0.8f, 1.0f, 0.9f);
    return p;
}

engine::GameObject* BuildWave(engine::Scene& s, engine::GameObject& parent, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject("Wave", &parent.GetTransform());
    root->SetLayer(GameLayers::PlayerWeapon);
    // A unit sphere: the wave's scale makes it as wide as the ring.
    root->AddComponent<engine::SphereCollider>(1.0f)->SetTrigger(true);
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* hit = root->AddComponent<WeaponAOETsunami>();
    hit->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    hit->m_Upgrade = c.upgrades.tsunami;
    hit->m_DamageBonus = c.upgrades.damage.run;
    hit->m_DamageBonusPermanent = c.upgrades.damage.permanent;

    auto* wave = root->AddComponent<Tsunami>();
    wave->m_Duration = TsunamiTemplates::kDuration;
    // The collider and the ring of segments both have a local radius of one, so at full scale both
    // reach 9 units and the hits keep up with the visible water.
    wave->m_MaxRadius = TsunamiTemplates::kMaxRadius;
    // Out fast, then slowing; tall as it breaks, lower as it spreads; up out of the ground
    // at once and back into it at the very end.
    wave->m_XZCurve = engine::AnimationCurve({{0.0f, 0.0f, 2.2f, 2.2f}, {1.0f, 1.0f, 0.2f, 0.2f}});
    // Tsunami maps this curve onto heights from 0.2 to 1.5. The wave starts at 0.2 + 1.3 * 0.3 =
    // 0.59, peaks at 1.5 a quarter of the way in, which is 0.35 seconds, and ends near 0.4.
    wave->m_YCurve = engine::AnimationCurve(
        {{0.0f, 0.3f, 0.0f, 0.0f}, {0.25f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.15f, -0.8f, -0.8f}});
    // Mapped onto -1 to 0, the base starts at -0.8, stands on the ground from 0.15 to 0.8 of the
    // sweep and ends at -0.7.
    wave->m_YPosCurve = engine::AnimationCurve({{0.0f, 0.2f, 6.0f, 6.0f},
                                                {0.15f, 1.0f, 0.0f, 0.0f},
                                                {0.8f, 1.0f, 0.0f, 0.0f},
                                                {1.0f, 0.3f, -3.0f, -3.0f}});
    // It sits on the root because Tsunami gathers emitters from this object downward; that way the
    // wait at the end covers the foam on the segments as well as this splash.
    wave->m_Particles = root->AddComponent<engine::ParticleSystem>(Burst());

    // One material serves all the segments, so a change of colour applies to the whole ring.
    auto material = std::make_shared<engine::Material>("tsunami");
    material->SetColor(glm::vec4(0.45f, 0.72f, 1.0f, 1.0f));
    // The stretch of the unit circle each segment must cover: 2 * pi / 16 is about 0.393. The
    // factor of 1.08 further down lengthens it to about 0.424, so neighbours overlap a little
    // instead of leaving gaps.
    const float arc = 2.0f * 3.14159265f / static_cast<float>(TsunamiTemplates::kSegments);
    for (int i = 0; i < TsunamiTemplates::kSegments; ++i) {
        const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(TsunamiTemplates::kSegments);
        const float radians = glm::radians(yaw);
        engine::GameObject* piece = s.CreateGameObject("Segment", &root->GetTransform());
        // Segments stand 22.5 degrees apart. Segment 4 has a yaw of 90 and sits at (1, 0, 0), with
        // its thin local z axis pointing outward like that of the others.
        piece->GetTransform().SetLocalPosition(engine::Vec3(std::sin(radians), 0.0f, std::cos(radians)));
        piece->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, yaw, 0.0f));
        // Its length closes the ring; thin across, since the ring's scale widens it too.
        piece->GetTransform().SetLocalScale(engine::Vec3(arc * 1.08f, 1.0f, 0.16f));
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh("tsunami");
        renderer->SetSharedMaterial(material);
        // Every second segment carries foam, which makes 8 emitters for the 16 pieces.
        if (i % 2 == 0) {
            engine::GameObject* foam = s.CreateGameObject("Foam", &piece->GetTransform());
            // The offset is in the segment's space, so the foam rises and sinks with the wave's
            // height.
            foam->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
            foam->AddComponent<engine::ParticleSystem>(CrestFoam());
        }
    }
    return root;
}

} // namespace

void TsunamiTemplates::AddToPlayer(engine::Scene& s, engine::GameObject& weaponObject, const GameContent& c) {
    engine::GameObject* root = &weaponObject;
    auto* weapon = root->AddComponent<WeaponTsunami>();
    GameAssets assets = GameAssets::From(s.App().Resources());
    weapon->m_GamePaused = assets.gamePaused;
    weapon->m_AlwaysFire = true; // no tracker: it casts on every interval
    weapon->m_AttackSpeedBonus = c.upgrades.attackSpeed.run;
    weapon->m_AttackSpeedBonusPermanent = c.upgrades.attackSpeed.permanent;
    weapon->m_DamageBonus = c.upgrades.damage.run;
    weapon->m_DamageBonusPermanent = c.upgrades.damage.permanent;
    weapon->m_RangeBonus = c.upgrades.range.run;
    weapon->m_RangeBonusPermanent = c.upgrades.range.permanent;
    weapon->m_Upgrade = c.upgrades.tsunami;
    // The movement component is looked for on the direct parent only, and stays null for a weapon
    // without one.
    weapon->m_Movement = root->GetTransform().Parent()
                             ? root->GetTransform().Parent()->Owner().GetComponent<StrydleMovement>()
                             : nullptr;
    weapon->m_Tsunami = BuildWave(s, *root, c)->GetComponent<Tsunami>();
}

} // namespace drenchwick
