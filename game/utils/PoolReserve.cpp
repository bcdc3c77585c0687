#include "game/utils/PoolReserve.h"

#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/collectable/CollectableTemplates.h"
#include "game/collectable/LifeDropper.h"
#include "game/core/SpawnController.h"
#include "game/data/SpawnData.h"
#include "game/effects/EffectTemplates.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyEffectTemplates.h"
#include "game/player/Player.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/SpawnsAhead.h"
#include "game/utils/TemplateFromResourcesFactory.h"
#include "game/utils/TemplateNames.h"
#include "game/weapons/NitrogenBombTemplates.h"
#include "game/weapons/ReviveTemplates.h"
#include "game/weapons/ShieldTemplates.h"
#include "game/weapons/WeaponTemplates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace drenchwick {
namespace {

int CountIn(engine::Application& app, const SpawnInfo& wave, const std::string& name) {
    int n = 0;
    for (const EnemyInfo& e : wave.EnemiesToSpawn()) {
        n += e.Template(app.Resources()).Name() == name ? e.Quantity() : 0;
    }
    return n;
}

constexpr int kSparkles = 16;   // they follow the player, as its children
constexpr int kLeastHitFX = 80; // a busy stage 1 field's worth, whatever the count below says
constexpr int kLeastLifeDrops = 8;

// Drops and effects of a busy field: a little over what a whole stage 1 run keeps at once.
struct Ahead {
    const char* name;
    int count;
    bool injected; // built through the scene's factory, as its users build it
};
constexpr Ahead kAhead[] = {
    {CollectableTemplates::kCoin, 160, true},
    {CollectableTemplates::kCollectSparkle, kSparkles, false},
    {EnemyEffectTemplates::kDeathParticle, 32, false},
    {TemplateNames::kFloatingText, 32, false},
    {WeaponTemplates::kWetFloor, 24, false},
    {WeaponTemplates::kWaterSplash, 16, false},
    {EffectTemplates::kBurnedFloor, 16, false},
    {EffectTemplates::kTrailSmoke, 8, false},
    {NitrogenBombTemplates::kBomb, 12, false},
    {NitrogenBombTemplates::kPool, 16, false},
    {NitrogenBombTemplates::kSlowFX, 16, false},
    {NitrogenBombTemplates::kHitFX, 12, false},
    {ReviveTemplates::kReviveBlast, 2, false}, // a revive and a burst shield, once in a while
    {ReviveTemplates::kReviveFX, 2, false},
    {ShieldTemplates::kBubbleBurst, 2, false},
    {ShieldTemplates::kBubbleBurstFX, 2, false},
};

} // namespace

int PoolReserve::EnemiesAtOnce(engine::Application& app, const SpawnData& stage, const std::string& name) {
    const std::vector<SpawnInfo>& waves = stage.SpawnInfos();
    int most = 0;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        int together =
            CountIn(app, waves[i], name) + (i + 1 < waves.size() ? CountIn(app, waves[i + 1], name) : 0);
        most = std::max(most, together);
    }
    return std::min(most + CountIn(app, stage.InfinityWave(), name), SpawnController::c_MaxEnemies);
}

void PoolReserve::MakeAhead(engine::Application& app, const SpawnData& stage,
                            TemplateFromResourcesFactory& factory) {
    std::vector<engine::Template> kinds;
    auto add = [&](const SpawnInfo& wave) {
        for (const EnemyInfo& e : wave.EnemiesToSpawn()) {
            engine::Template kind = e.Template(app.Resources());
            auto same = [&kind](const engine::Template& k) { return k.Name() == kind.Name(); };
            if (kind && std::none_of(kinds.begin(), kinds.end(), same)) {
                kinds.push_back(kind);
            }
        }
    };
    for (const SpawnInfo& wave : stage.SpawnInfos()) {
        add(wave);
    }
    add(stage.InfinityWave());
    TemplateFromResourcesFactory* by = &factory;
    std::vector<SpawnsAhead*> parts;
    float lifeDrops = 0.0f; // the stage's waves, every one of their enemies dropping as it may
    for (const engine::Template& kind : kinds) {
        const std::string& name = kind.Name();
        const int atOnce = EnemiesAtOnce(app, stage, name);
        ObjectPoolingSystem::ReserveUpTo(kind, atOnce, [by, &name] { return by->Create(name); });
        // What these enemies bring into play themselves, told by one of them.
        if (engine::GameObject* one = ObjectPoolingSystem::FirstReserved(name)) {
            parts.clear();
            one->GetComponentsInChildren(parts, true);
            for (SpawnsAhead* part : parts) {
                part->MakeAhead(atOnce);
            }
            if (const auto* dropper = one->GetComponentInChildren<LifeDropper>(true)) {
                int spawned = 0;
                for (const SpawnInfo& wave : stage.SpawnInfos()) {
                    spawned += CountIn(app, wave, name);
                }
                lifeDrops += static_cast<float>(spawned) * std::max(dropper->m_ChanceToDrop, 0.0f);
            }
        }
    }
    // Drops lie until picked up: room for as many as the waves would leave if none were.
    if (engine::Template drop = app.Resources().LoadTemplate(CollectableTemplates::kLifePickup)) {
        const std::string name = CollectableTemplates::kLifePickup;
        const int count = std::max(kLeastLifeDrops, static_cast<int>(std::ceil(lifeDrops)));
        ObjectPoolingSystem::ReserveUpTo(drop, count, [by, &name] { return by->Create(name); });
    }
    // Every enemy made ahead (the waves' at once and what they lay) may be under fire together.
    if (engine::Template hit = app.Resources().LoadTemplate(EnemyEffectTemplates::kHitFX)) {
        std::vector<EnemyBase*> enemies;
        for (engine::GameObject* root : app.ActiveScene().RootObjects()) {
            root->GetComponentsInChildren(enemies, true);
        }
        const int field = std::min(static_cast<int>(enemies.size()), SpawnController::c_MaxEnemies);
        ObjectPoolingSystem::ReserveUpTo(hit, std::max(kLeastHitFX, field));
    }
    for (const Ahead& a : kAhead) {
        engine::Template source = app.Resources().LoadTemplate(a.name);
        if (!source) {
            continue;
        }
        if (a.injected) {
            const std::string name = a.name;
            ObjectPoolingSystem::ReserveUpTo(source, a.count, [by, &name] { return by->Create(name); });
        } else {
            ObjectPoolingSystem::ReserveUpTo(source, a.count);
        }
    }
    if (auto* player = app.ActiveScene().FindObjectOfType<Player>()) {
        engine::Transform& t = player->GetTransform();
        t.ReserveChildren(t.Children().size() + kSparkles);
    }
    // Everything now in the scene, awake or waiting, may be in play together.
    std::vector<engine::Collider*> colliders;
    for (engine::GameObject* root : app.ActiveScene().RootObjects()) {
        root->GetComponentsInChildren(colliders, true);
    }
    app.Physics().ReserveColliders(colliders.size());
    std::vector<engine::Component*> components;
    for (engine::GameObject* root : app.ActiveScene().RootObjects()) {
        root->GetComponentsInChildren(components, true);
    }
    const auto stepping = std::count_if(components.begin(), components.end(),
                                        [](const engine::Component* c) { return c->Steps(); });
    app.ReserveTimedResumes(static_cast<std::size_t>(stepping));
}

} // namespace drenchwick
