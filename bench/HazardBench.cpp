// One frame of a field at the enemy cap with every hazard busy: trails burning on the floor
// over their scorch marks, shooters with shots in flight, bomb carriers lit and going off and
// taken again from the pool. Reports heap allocations per frame once warm; the game asks for none.
#include "AllocationCounter.h"

#include "engine/app/Application.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/services/MemoryAnalytics.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameAssets.h"
#include "game/core/GameScene.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/ContentErrors.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameContent.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBombElemental.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace drenchwick;

constexpr float kDt = 1.0f / 60.0f;

struct Share {
    const char* enemy;
    int count;
};

// Trails, shooters of the three kinds, bomb carriers, and walking fires that lay more trails
// as they go; the trails they lay and spread fill the field to its cap.
const Share kField[] = {
    {"FireTrail", 40}, {"Ember", 20},    {"Sparky", 15},    {"FirePillar", 15},
    {"Bombstill", 25}, {"Bombirat", 25}, {"Flamering", 30},
};

class HazardField {
public:
    HazardField() {
        ObjectPoolingSystem::Clear();
        engine::ApplicationConfig config;
        config.preferences = &m_Prefs;
        config.seed = 13;
        m_App = std::make_unique<engine::Application>(config);
        com::qelm::drenchwick::analytics::AnalyticsHelper::SetService(&m_Analytics);
        ContentErrors errors;
        ContentLoader::Load(DRENCHWICK_CONTENT_DIR, m_App->Resources(), m_Content, errors);
        if (!errors.Empty()) {
            std::fprintf(stderr, "%s\n", errors.All().front().c_str());
            std::abort();
        }
        for (auto& [name, tuning] : m_Content.enemies) {
            tuning.experience = 0.0f; // no level-up pauses the game
            tuning.coins = 0;         // coins out of reach would pile up and measure the field
            tuning.lifeDropChance = 0.0f;
            tuning.contact.damage = 0.0f;
            tuning.shooter.fireRate = 0.5f;
            tuning.shooter.projectileLifetime = 2.0f;
            tuning.shooter.projectileDamage = 0.001f; // hits happen, the player lives on
            tuning.bomb.activationDistance = 100.0f;  // every carrier lights
            tuning.bomb.countdown = 1.0f;
            tuning.bomb.explosionDamage = 0.001f;
            tuning.trail.delayToDecay = 1.0f;
            tuning.trail.decayFactor = 4.0f; // trails burn out and spread while others are laid
            tuning.trail.spawnChance = 0.3f;
            tuning.trail.spawns = "FireTrail"; // spreading, but not into a crowd that fills the field
        }
        GameScene::Register(*m_App, m_Content);
        m_App->LoadScene(0);
        m_App->Tick(kDt);
        engine::Scene& scene = m_App->ActiveScene();
        m_Spawner = scene.FindObjectOfType<SpawnController>();
        m_Player = scene.FindObjectOfType<Player>();
        // The run goes on without its waves: the benchmark decides what is on the field.
        GameAssets::From(m_App->Resources()).gamePaused->SetValue(false);
        for (const Share& share : kField) {
            m_Kinds.push_back(m_App->Resources().LoadTemplate(share.enemy));
        }
        Refill();
    }
    ~HazardField() {
        m_App.reset();
        ObjectPoolingSystem::Clear();
        com::qelm::drenchwick::analytics::AnalyticsHelper::SetService(nullptr);
    }

    // Tops every kind up to its share, so exploded carriers and burned-out trails come back.
    // One walk over the field counts every kind by the template it was built from: the
    // harness's own share of the frame stays small beside the game's.
    void Refill() {
        m_Have.assign(m_Kinds.size(), 0);
        for (EnemyBase* e : m_Spawner->EnemiesInGame()) {
            const engine::TemplateEntry* built = e->GetGameObject().Template();
            for (std::size_t k = 0; k < m_Kinds.size(); ++k) {
                if (built == m_Kinds[k].Entry()) {
                    ++m_Have[k];
                    break;
                }
            }
        }
        for (std::size_t k = 0; k < m_Kinds.size(); ++k) {
            for (int have = m_Have[k]; have < kField[k].count; ++have) {
                float angle = static_cast<float>(m_Spawned++) * 2.39996f;
                float radius = 3.0f + 9.0f * std::fmod(static_cast<float>(m_Spawned) * 0.618f, 1.0f);
                engine::Vec3 at = m_Player->GetTransform().Position() +
                                  engine::Vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
                m_Spawner->SpawnEnemy(m_Kinds[k], at, false);
            }
        }
    }

    void Frame() {
        m_App->Tick(kDt);
        Refill();
        if (PlayerLife* life = m_Player->GetComponent<PlayerLife>()) {
            life->SetLife(life->MaxLife()); // the player stays in the field however often it is hit
        }
    }

    template <class T> double Active() const {
        std::vector<T*> found;
        m_App->ActiveScene().FindObjectsOfType<T>(found);
        return static_cast<double>(found.size());
    }

    SpawnController& Spawner() { return *m_Spawner; }

private:
    engine::MemoryPreferences m_Prefs;
    engine::MemoryAnalytics m_Analytics;
    std::unique_ptr<engine::Application> m_App;
    GameContent m_Content;
    SpawnController* m_Spawner = nullptr;
    Player* m_Player = nullptr;
    std::vector<engine::Template> m_Kinds;
    std::vector<int> m_Have; // of each kind on the field, counted afresh every frame
    int m_Spawned = 0;
};

void BM_GameFrameHazards(benchmark::State& state) {
    HazardField field;
    for (int i = 0; i < 7200; ++i) {
        field.Frame(); // two minutes: every pool has seen its busiest moment
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        field.Frame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(field.Spawner().EnemiesInGame().size());
    state.counters["shots_and_blasts"] = field.Active<EnemyProjectile>();
    state.counters["scorch_marks"] = field.Active<EffectFloorBurned>();
    state.counters["trails"] = field.Active<EnemyFireTrail>();
    state.counters["lit_bombs"] = field.Active<EnemyBombElemental>();
}
BENCHMARK(BM_GameFrameHazards)->Iterations(1800)->Unit(benchmark::kMicrosecond); // half a minute of game time

} // namespace
