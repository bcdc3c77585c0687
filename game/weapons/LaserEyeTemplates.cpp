/*
 * Builds the template of one laser beam and fits the player's weapon object with the parts that
 * aim and create such beams. AddToPlayer loads the template under the name Register stores it by.
 * Inside a beam, the Start and End transforms tie the parts together: LaserEye moves them, and the
 * damage strip is given the same two, so drawing and damage work from one pair of points.
 */
#include "game/weapons/LaserEyeTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/weapons/LaserEye.h"
#include "game/weapons/WeaponAOELaserEye.h"
#include "game/weapons/WeaponAOEStrip.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponLaserEye.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTemplates.h"

namespace drenchwick {
namespace {

const glm::vec4 kBeamColor(1.0f, 0.12f, 0.18f, 0.95f);
const glm::vec4 kSparkColor(1.0f, 0.55f, 0.35f, 0.95f);
const engine::Vec3 kEyes(0.0f, 1.6f, 0.15f); // where the player's eyes sit, so the beams fan from there

engine::LineRenderer* AddStrip(engine::Scene& s, engine::GameObject& beam, const char* name) {
    auto* line = s.CreateGameObject(name, &beam.GetTransform())->AddComponent<engine::LineRenderer>();
    line->SetColor(kBeamColor);
    line->SetWidth(0.12f, 0.22f);
    // Matches the two points that LaserEye::ChangeRange hands to each strip.
    line->SetPositionCount(2);
    return line;
}

// The beam's end crackles where it burns the ground.
void AddSparks(engine::GameObject& end) {
    engine::ParticleSettings settings;
    settings.duration = 1.0f;
    // Keeps crackling for as long as the beam is there, unlike a single burst.
    settings.looping = true;
    settings.startLifetimeMin = 0.15f;
    settings.startLifetimeMax = 0.3f;
    settings.startSpeedMin = 1.0f;
    settings.startSpeedMax = 2.5f;
    settings.startSizeMin = 0.08f;
    settings.startSizeMax = 0.16f;
    settings.gravityModifier = 0.4f;
    settings.emissionRate = 30.0f;
    // At 30 a second and 0.3 seconds at most, about 9 sparks are alive at once, below this cap.
    settings.maxParticles = 12;
    settings.shapeRadius = 0.15f;
    settings.color = kSparkColor;
    end.AddComponent<engine::ParticleSystem>(settings);
}

// LaserEye sits on the root and its working parts are children, so a whole beam can be created and
// turned as one object.
engine::GameObject* BuildBeam(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(LaserEyeTemplates::kLaserEye);
    auto* beam = root->AddComponent<LaserEye>();
    // The downward ray tests this layer only, so an enemy or a prop on another layer cannot lift
    // the far end.
    beam->m_Ground = engine::LayerMask::Of(GameLayers::Ground);
    beam->m_WeaponUpgrade = c.upgrades.laserEye;
    beam->m_RangeUpgrade = c.upgrades.range.run;
    beam->m_RangeUpgradePermanent = c.upgrades.range.permanent;
    engine::GameObject* start = s.CreateGameObject("Start", &root->GetTransform());
    engine::GameObject* end = s.CreateGameObject("End", &root->GetTransform());
    // The weapon object stands at eye height, so the same height is taken off here. The distance
    // stays 0 because LaserEye sets it on its first ChangeRange.
    end->GetTransform().SetLocalPosition(engine::Vec3(0.0f, -kEyes.y, 0.0f)); // on the ground below the eyes
    beam->m_StartPoint = &start->GetTransform();
    beam->m_EndPoint = &end->GetTransform();
    // On the end point itself, so the sparks follow wherever LaserEye moves it.
    AddSparks(*end);
    beam->m_LeftLaser = AddStrip(s, *root, "LeftLaser");
    beam->m_RightLaser = AddStrip(s, *root, "RightLaser");

    // What the two strips burn: the ground between the eyes and the far end.
    engine::GameObject* damage = s.CreateGameObject("Damage", &root->GetTransform());
    damage->SetLayer(GameLayers::PlayerWeapon);
    // No size is given to the box here; the beam's ends and width go to WeaponAOEStrip below.
    damage->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    damage->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* volume = damage->AddComponent<WeaponAOELaserEye>();
    volume->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    volume->m_WeaponUpgrade = c.upgrades.laserEye;
    volume->m_AttackSpeedUpgrade = c.upgrades.attackSpeed.run;
    volume->m_AttackSpeedBonusPermanent = c.upgrades.attackSpeed.permanent;
    volume->m_DamageUpgrade = c.upgrades.damage.run;
    volume->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    auto* strip = damage->AddComponent<WeaponAOEStrip>();
    strip->m_From = &start->GetTransform();
    strip->m_To = &end->GetTransform();
    // One width for the whole length: close to the 1.0 between the strips at the far end, and well
    // over the 0.2 at the eyes.
    strip->m_Width = 0.9f;
    strip->m_ExtraLength = 0.3f;
    return root;
}

} // namespace

void LaserEyeTemplates::Register(engine::Application& app, const GameContent& content) {
    // Kept by the builder for later calls, so the content must outlive the registration.
    const GameContent* c = &content;
    app.Resources().RegisterTemplate(kLaserEye, [c](engine::Scene& s) { return BuildBeam(s, *c); });
}

void LaserEyeTemplates::AddToPlayer(engine::Scene& s, engine::GameObject& weapon, const GameContent& c) {
    weapon.GetTransform().SetLocalPosition(kEyes);
    // It aims at what the beams can reach: a third of the range, and a little more.
    float range = c.upgrades.laserEye ? c.upgrades.laserEye->m_Range : 9.0f;
    // A range of 9 gives 9 * 0.3333 + 0.5, about 3.5.
    WeaponTemplates::AddRangeTrigger(weapon, range * LaserEye::c_RangeConversionBalance + 0.5f);
    weapon.AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::DISTANCE;
    // LaserEye looks for this component among its parents, so the beams have to be created
    // somewhere below this object.
    auto* aim = weapon.AddComponent<WeaponAutoAim>();
    aim->m_Speed = 0.3f;
    aim->m_LockTarget = true;
    engine::GameObject* beams = s.CreateGameObject("Beams", &weapon.GetTransform());
    auto* lasers = weapon.AddComponent<WeaponLaserEye>();
    lasers->m_LaserTemplate = s.App().Resources().LoadTemplate(kLaserEye);
    // Gives the beams a parent of their own under the weapon, which keeps them within reach of
    // that search.
    lasers->m_LaserParent = &beams->GetTransform();
    lasers->m_WeaponUpgrade = c.upgrades.laserEye;
    lasers->m_ProjectilesUpgradePermanent = c.upgrades.projectiles;
}

} // namespace drenchwick
