/*
 * Assembles the water hose's objects in code and hangs the weapons under the player. Register
 * files named recipes with the application's resources, and each recipe builds its object in the
 * scene it is handed. The objects refer to one another by template: the hose holds the jet's
 * template, and the jet holds those of its splash, wet floor and damage volume. AddPlayerWeapons
 * works from a table that pairs each weapon with its upgrade and its builder, so a weapon's parts
 * stay with the weapon while the unlocking is attached in one place.
 */
#include "game/weapons/WeaponTemplates.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/effects/ChainLine.h"
#include "game/effects/FadingDecal.h"
#include "game/effects/HapticFeedback.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/FairyTemplates.h"
#include "game/weapons/LaserEyeTemplates.h"
#include "game/weapons/NitrogenBombTemplates.h"
#include "game/weapons/ParabolaMaker.h"
#include "game/weapons/PlayerInitialWeapon.h"
#include "game/weapons/ShieldTemplates.h"
#include "game/weapons/SprinklerTemplates.h"
#include "game/weapons/TsunamiTemplates.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WaterJetSplash.h"
#include "game/weapons/WeaponAOEStrip.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponUnlocker.h"
#include "game/weapons/WeaponWaterHose.h"

#include <memory>

namespace drenchwick {
namespace {

// A jet's local units are hundredths of a world unit, as its range conversion expects.
constexpr float kJetScale = 100.0f;
// Used both for the transforms that shape the curve and for the positions reserved in the line, so
// the two counts stay equal.
constexpr int kJetPoints = 8;

// Builds one stream: a curve from Start to End, bent through the point transforms, and a line
// drawn along those same points. The damage is not on this object; it comes from the separate
// volume named in m_DamageVolume.
engine::GameObject* BuildJet(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(WeaponTemplates::kWaterJet);
    root->GetTransform().SetLocalScale(engine::Vec3(kJetScale));
    auto* jet = root->AddComponent<WaterJet>();
    jet->m_WeaponUpgrade = c.upgrades.waterHose;
    jet->m_RangeUpgrade = c.upgrades.range.run;
    jet->m_RangeUpgradePermanent = c.upgrades.range.permanent;
    jet->m_Ground = engine::LayerMask::Of(GameLayers::Ground);
    // A list, since a jet can have several splash looks; here it has one.
    // WeaponWaterHose::MakeJetsAhead goes through this list to reserve splashes, so a look added
    // here is reserved as well.
    jet->m_SplashFX = {s.App().Resources().LoadTemplate(WeaponTemplates::kWaterSplash)};
    jet->m_WetFloor = s.App().Resources().LoadTemplate(WeaponTemplates::kWetFloor);
    jet->m_DamageVolume = s.App().Resources().LoadTemplate(WeaponTemplates::kWaterJetWater);

    engine::GameObject* start = s.CreateGameObject("Start", &root->GetTransform());
    engine::GameObject* end = s.CreateGameObject("End", &root->GetTransform());
    // In local units: under the root's scale of 100 this is 1.2 down and 5 forward. The parabola's
    // height of 0.008 below likewise comes to 0.8.
    end->GetTransform().SetLocalPosition(
        engine::Vec3(0.0f, -0.012f, 0.05f)); // from the nozzle down to the ground
    jet->m_EndPoint = &end->GetTransform();
    jet->m_SpawnPosition = &end->GetTransform();

    auto* parabola = root->AddComponent<ParabolaMaker>();
    parabola->m_StartPosition = &start->GetTransform();
    parabola->m_EndPosition = &end->GetTransform();
    parabola->m_MaxHeight = 0.008f;
    // The points must exist before the chain is given the list further down; otherwise it would
    // receive an empty one.
    for (int i = 0; i < kJetPoints; ++i) {
        parabola->m_Positions.push_back(&s.CreateGameObject("Point", &root->GetTransform())->GetTransform());
    }
    jet->m_ParabolaMaker = parabola;

    auto* line = root->AddComponent<engine::LineRenderer>();
    line->ReservePositions(kJetPoints); // the chain sets them at its first frame in play
    line->SetColor(glm::vec4(0.45f, 0.75f, 1.0f, 0.85f));
    line->SetWidth(0.22f, 0.45f);
    auto* chain = root->AddComponent<ChainLine>();
    chain->m_Line = line;
    chain->m_Points = parabola->m_Positions;
    return root;
}

// The water of one jet: it hits what lies along the stream, from the nozzle to where the
// stream lands and a little beyond, on the hose's interval.
engine::GameObject* BuildJetWater(engine::Scene& s, const GameContent& c) {
    engine::GameObject* root = s.CreateGameObject(WeaponTemplates::kWaterJetWater);
    root->SetLayer(GameLayers::PlayerWeapon);
    root->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    // NONE makes SortEnemies return at once, so enemies stay in order of entry. The volume hits
    // what lies along the stream rather than picking a nearest target, so sorting would be wasted
    // work.
    root->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::NONE;
    auto* water = root->AddComponent<WeaponAOEWaterHose>();
    water->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    water->m_WeaponUpgrade = c.upgrades.waterHose;
    water->m_AttackSpeedUpgrade = c.upgrades.attackSpeed.run;
    water->m_AttackSpeedBonusPermanent = c.upgrades.attackSpeed.permanent;
    water->m_DamageUpgrade = c.upgrades.damage.run;
    water->m_DamageUpgradePermanent = c.upgrades.damage.permanent;
    auto* strip = root->AddComponent<WeaponAOEStrip>();
    strip->m_Width = 1.6f;                // the spray fans out wider than the stream
    strip->m_ExtraLength = 0.6f;          // the splash where it lands
    root->AddComponent<HapticFeedback>(); // the player feels the water land
    return root;
}

// Builds the short burst where a stream lands, with its own quiet hit sound. It takes no game
// content, because its look does not depend on upgrades.
engine::GameObject* BuildSplash(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(WeaponTemplates::kWaterSplash);
    root->AddComponent<WaterJetSplash>();
    root->AddComponent<engine::AudioSource>("hit")->SetVolume(0.25f);
    engine::ParticleSettings settings;
    settings.duration = 0.2f;
    settings.looping = false;
    settings.startLifetimeMin = 0.2f;
    settings.startLifetimeMax = 0.4f;
    settings.startSpeedMin = 1.0f;
    settings.startSpeedMax = 2.5f;
    settings.startSizeMin = 0.08f;
    settings.startSizeMax = 0.16f;
    settings.gravityModifier = 0.6f;
    // With a duration of 0.2 seconds and no looping, this rate gives about 8 particles a burst,
    // below the cap of 12.
    settings.emissionRate = 40.0f;
    settings.maxParticles = 12;
    settings.shapeRadius = 0.2f;
    settings.color = glm::vec4(0.6f, 0.85f, 1.0f, 0.9f);
    root->AddComponent<engine::ParticleSystem>(settings);
    return root;
}

engine::GameObject* BuildWetFloor(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(WeaponTemplates::kWetFloor);
    root->AddComponent<FadingDecal>()->m_Lifetime = 1.5f;
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("wet_floor");
    // Each decal gets a material of its own, so changing _alpha on one leaves the other patches as
    // they are.
    auto material = std::make_shared<engine::Material>("wet_floor");
    material->SetColor(glm::vec4(0.3f, 0.5f, 0.8f, 0.5f));
    material->SetFloat("_alpha", 1.0f);
    renderer->SetSharedMaterial(material);
    return root;
}

// Fits out the hose on an object that already exists under the player: a range trigger feeds the
// tracker, the auto-aim turns the hose, and WeaponWaterHose creates the jets under the Jets child.
void AddWaterHose(engine::Scene& s, engine::GameObject& hoseObject, const GameContent& c) {
    engine::GameObject* hose = &hoseObject;
    // Must come before AddRangeTrigger, which reads this height to place the trigger's centre.
    hose->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.1f, 0.35f));
    // The fallback radius of 5 matters only to a caller without hose data; AddPlayerWeapons skips
    // the hose altogether when its upgrade is null.
    WeaponTemplates::AddRangeTrigger(*hose, c.upgrades.waterHose ? c.upgrades.waterHose->m_Range : 5.0f);
    // Nearest first, so the tracker's ClosestEnemy is the front of the list.
    hose->AddComponent<WeaponTarget>()->m_TargetPriority = WeaponTarget::TargetPriority::DISTANCE;
    auto* aim = hose->AddComponent<WeaponAutoAim>();
    aim->m_Speed = 0.25f;
    aim->m_LockTarget = true;

    engine::GameObject* jets = s.CreateGameObject("Jets", &hose->GetTransform());
    // The jets spray for as long as the hose is out.
    auto* hiss = jets->AddComponent<engine::AudioSource>("hose");
    hiss->SetLoop(true);
    hiss->SetVolume(0.15f);
    auto* weapon = hose->AddComponent<WeaponWaterHose>();
    weapon->m_WaterJetTemplate = s.App().Resources().LoadTemplate(WeaponTemplates::kWaterJet);
    // The jets hang under this child rather than the hose itself. WeaponWaterHose also reserves
    // child slots here, two for each jet, because every jet's damage volume lies beside it.
    weapon->m_WaterJetParent = &jets->GetTransform();
    weapon->m_WeaponUpgrade = c.upgrades.waterHose;
    weapon->m_ProjectilesUpgradePermanent = c.upgrades.projectiles;
}

// Every weapon the firefighter carries: its object under the player, the upgrade that
// unlocks it, and the recipe that builds its parts on that object.
struct PlayerWeapon {
    const char* name;
    UpgradeDataBase* upgrade;
    void (*build)(engine::Scene&, engine::GameObject& weapon, const GameContent&); // none: still to come
};

} // namespace

// The offset cancels the weapon's own height: the hose at a local height of 1.1 gets a centre at
// -1.1, level with its parent's origin. It is computed once, so moving the weapon later carries
// the trigger along with it.
engine::SphereCollider* WeaponTemplates::AddRangeTrigger(engine::GameObject& weapon, float radius) {
    weapon.SetLayer(GameLayers::PlayerWeapon);
    // Centred on the ground below the weapon, where the bodies are.
    auto* trigger = weapon.AddComponent<engine::SphereCollider>(
        radius, engine::Vec3(0.0f, -weapon.GetTransform().LocalPosition().y, 0.0f));
    trigger->SetTrigger(true);
    return trigger;
}

// Call this before anything asks for these templates by name. It only files the recipes; the
// objects are built when a recipe runs.
void WeaponTemplates::Register(engine::Application& app, const GameContent& content) {
    LaserEyeTemplates::Register(app, content);
    ShieldTemplates::Register(app, content);
    NitrogenBombTemplates::Register(app, content);
    // The recipes keep this pointer and read through it when they run, so the content must outlive
    // the registered templates.
    const GameContent* c = &content;
    app.Resources().RegisterTemplate(kWaterSplash, [](engine::Scene& s) { return BuildSplash(s); });
    app.Resources().RegisterTemplate(kWetFloor, [](engine::Scene& s) { return BuildWetFloor(s); });
    app.Resources().RegisterTemplate(kWaterJet, [c](engine::Scene& s) { return BuildJet(s, *c); });
    app.Resources().RegisterTemplate(kWaterJetWater, [c](engine::Scene& s) { return BuildJetWater(s, *c); });
    FairyTemplates::Register(app, content);
}

// Creates one child of the player for each weapon whose upgrade exists in the content. Adding a
// weapon means adding a row with its object name, upgrade and builder.
void WeaponTemplates::AddPlayerWeapons(engine::Scene& scene, engine::GameObject& player,
                                       const GameContent& content) {
    const UpgradeCatalog& u = content.upgrades;
    const PlayerWeapon weapons[] = {
        {"WaterHose", u.waterHose, &AddWaterHose},
        {"LaserEyes", u.laserEye, &LaserEyeTemplates::AddToPlayer},
        {"NitrogenBomb", u.nitrogenBomb, &NitrogenBombTemplates::AddToPlayer},
        {"Fairies", u.fairies, &FairyTemplates::AddToPlayer},
        {"Sprinkler", u.sprinkler, &SprinklerTemplates::AddToPlayer},
        {"Tsunami", u.tsunami, &TsunamiTemplates::AddToPlayer},
        {"Bubble", u.bubble, &ShieldTemplates::AddToPlayer},
    };
    for (const PlayerWeapon& w : weapons) {
        // Without an upgrade nothing could ever unlock the weapon, so no object is made for it.
        if (!w.upgrade) {
            continue;
        }
        engine::GameObject* weapon = scene.CreateGameObject(w.name, &player.GetTransform());
        // A row without a builder still gets its object and unlocker, just no parts.
        if (w.build) {
            w.build(scene, *weapon, content);
        }
        // Added after the weapon's own parts, and outside the builders so that they need not know
        // about unlocking. The object starts out active; one frame later the unlocker hides it if
        // the upgrade's level is 0, and shows it again when the upgrade is taken.
        weapon->AddComponent<WeaponUnlocker>()->m_WeaponUpgrade = w.upgrade;
    }

    // Sits on the player itself, not on a weapon object, so hiding the weapons does not switch it
    // off.
    auto* initial = player.AddComponent<PlayerInitialWeapon>();
    initial->m_WeaponUpgrade = content.upgrades.startingWeapon;
    initial->m_BonusWeaponsUpgradePermanent = content.upgrades.bonusWeapons;
}

} // namespace drenchwick
