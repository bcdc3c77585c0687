// The game scene's own costs: the pool under a steady stream of spawns and deaths, and one
// frame of a full field under the hose at its highest level, then under every weapon at its
// highest level. Each reports heap allocations per frame once warm; the game asks for none.
#include "AllocationCounter.h"

#include "engine/app/Application.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/services/MemoryAnalytics.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameAssets.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/ContentErrors.h"
#include "game/data/ContentLoader.h"
#include "game/data/EnemyName.h"
#include "game/data/GameContent.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/ui/MenuController.h"
#include "game/upgrades/UpgradeCatalog.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace drenchwick;

constexpr float kDt = 1.0f / 60.0f;

// The real run scene from the shipped content, unpaused but with no waves, and enemies that
// stand still, do no harm and give no experience (so no level-up pauses the game).
class GameBench {
public:
    GameBench(float enemyLife, bool drops) {
        ObjectPoolingSystem::Clear();
        engine::ApplicationConfig config;
        config.preferences = &m_Prefs;
        config.seed = 11;
        m_App = std::make_unique<engine::Application>(config);
        com::qelm::drenchwick::analytics::AnalyticsHelper::SetService(&m_Analytics);
        ContentErrors errors;
        ContentLoader::Load(DRENCHWICK_CONTENT_DIR, m_App->Resources(), m_Content, errors);
        if (!errors.Empty()) {
            std::fprintf(stderr, "%s\n", errors.All().front().c_str());
            std::abort();
        }
        for (auto& [name, tuning] : m_Content.enemies) {
            tuning.movement.type = EnemyTuning::Movement::Type::None;
            tuning.contact.damage = 0.0f;
            tuning.experience = 0.0f;
            tuning.shooter.fireRate = 0.0f;
            tuning.bomb.activationDistance = 0.0f;
            tuning.life = enemyLife;
            if (!drops) {
                tuning.coins = 0;
                tuning.lifeDropChance = 0.0f;
            }
        }
        GameScene::Register(*m_App, m_Content);
        m_App->LoadScene(0);
        m_App->Tick(kDt);
        engine::Scene& scene = m_App->ActiveScene();
        m_Spawner = scene.FindObjectOfType<SpawnController>();
        m_Player = scene.FindObjectOfType<Player>();
        // The run goes on without its waves: the benchmark decides what is on the field.
        GameAssets::From(m_App->Resources()).gamePaused->SetValue(false);
        if (auto* menu = scene.FindObjectOfType<MenuController>()) {
            menu->m_GameHUDContainer->SetActive(true); // the display shows, as in a run
        }
        m_Enemy = m_App->Resources().LoadTemplate(EnemyNameText(EnemyName::Firespire));
    }
    ~GameBench() {
        m_App.reset();
        ObjectPoolingSystem::Clear();
        com::qelm::drenchwick::analytics::AnalyticsHelper::SetService(nullptr);
    }

    engine::Application& App() { return *m_App; }
    SpawnController& Spawner() { return *m_Spawner; }
    GameContent& Content() { return m_Content; }

    // Places one enemy on a ring around the player.
    void SpawnAround(float radius) {
        float angle = static_cast<float>(m_Spawned++) * 2.39996f; // the golden angle spreads them evenly
        engine::Vec3 at = m_Player->GetTransform().Position() +
                          engine::Vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
        m_Spawner->SpawnEnemy(m_Enemy, at, true);
    }

private:
    engine::MemoryPreferences m_Prefs;
    engine::MemoryAnalytics m_Analytics;
    std::unique_ptr<engine::Application> m_App;
    GameContent m_Content;
    SpawnController* m_Spawner = nullptr;
    Player* m_Player = nullptr;
    engine::Template m_Enemy;
    int m_Spawned = 0;
};

// 200 enemies a second come and die through the pool: after ten seconds of warming, each
// iteration is one frame of that stream. They drop nothing: coins lying out of the player's
// reach would pile up and measure the field instead of the pool.
void BM_PoolSpawnAndKill(benchmark::State& state) {
    GameBench game(10.0f, false);
    const float perSecond = 200.0f;
    float owed = 0.0f;
    auto frame = [&] {
        owed += perSecond * kDt;
        for (; owed >= 1.0f; owed -= 1.0f) {
            const auto& alive = game.Spawner().EnemiesInGame();
            if (alive.size() >= 150) {
                alive.front()->TakeDamage(1e6f); // the oldest dies as a new one comes
            }
            game.SpawnAround(20.0f);
        }
        game.App().Tick(kDt);
    };
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations()));
    state.counters["alive"] = static_cast<double>(game.Spawner().EnemiesInGame().size());
}
BENCHMARK(BM_PoolSpawnAndKill)->Iterations(3600)->Unit(benchmark::kMicrosecond); // a minute of game time

// A frame with the field at its cap, every enemy in the hose's reach, the hose at its top level.
void BM_GameFrameFullField(benchmark::State& state) {
    GameBench game(1e9f, true);
    UpgradeDataWeaponWaterHose* hose = game.Content().upgrades.waterHose;
    while (!hose->IsAtMaxLevel()) {
        hose->Upgrade();
    }
    const float reach = hose->Range();
    for (int i = 0; i < SpawnController::c_MaxEnemies; ++i) {
        game.SpawnAround(1.5f +
                         (reach - 2.0f) * std::sqrt(static_cast<float>(i) / SpawnController::c_MaxEnemies));
    }
    for (int i = 0; i < 300; ++i) {
        game.App().Tick(kDt); // the crowd settles, pools and buffers warm up
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        game.App().Tick(kDt);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(game.Spawner().EnemiesInGame().size());
}
BENCHMARK(BM_GameFrameFullField)->Unit(benchmark::kMicrosecond);

// The same full field with every weapon of the run at its top level. Twenty seconds of
// frames, so the cooldown weapons fire and the fairies rest and chase within the measure.
void BM_GameFrameFullArsenal(benchmark::State& state) {
    GameBench game(1e9f, true);
    const UpgradeCatalog& u = game.Content().upgrades;
    UpgradeDataBase* weapons[] = {u.waterHose, u.laserEye, u.nitrogenBomb, u.fairies,
                                  u.sprinkler, u.tsunami,  u.bubble};
    for (UpgradeDataBase* weapon : weapons) {
        while (weapon && !weapon->IsAtMaxLevel()) {
            weapon->Upgrade();
        }
    }
    const float reach = u.waterHose->Range();
    for (int i = 0; i < SpawnController::c_MaxEnemies; ++i) {
        game.SpawnAround(1.5f +
                         (reach - 2.0f) * std::sqrt(static_cast<float>(i) / SpawnController::c_MaxEnemies));
    }
    for (int i = 0; i < 1200; ++i) {
        game.App().Tick(kDt); // long enough for every cooldown and every pooled effect to have come round
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        game.App().Tick(kDt);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(game.Spawner().EnemiesInGame().size());
}
BENCHMARK(BM_GameFrameFullArsenal)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace
