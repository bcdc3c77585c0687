/*
 * Runs the enemy side of a stage: it launches timed waves around the player, keeps the list of
 * living enemies, counts kills and brings in the reward chest when the last boss falls.
 * StartSpawner starts DoSpawn, which times the waves and passes them to LaunchWave; SpawnEnemies
 * then feeds SpawnEnemy, which takes enemies from a pool. EnemyDied is the way back and removes
 * them from m_EnemiesInGame, the list that the cap, the early waves and the boss checks read.
 * Start has to run before StartSpawner, since it clears that list.
 */
#include "game/core/SpawnController.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/collectable/RewardChest.h"
#include "game/core/GameController.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/SpawnData.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageData.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/Player.h"
#include "game/player/PlayerExperience.h"
#include "game/strydle/CameraFollow.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/PoolReserve.h"
#include "game/utils/TemplateFromResourcesFactory.h"

#include <algorithm>
#include <cstdio>

namespace drenchwick {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

namespace {
const glm::vec4 kWhite(1.0f);
const glm::vec4 kRed(1.0f, 0.2f, 0.2f, 1.0f);

std::string VectorText(const engine::Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}
} // namespace

// [SECTION] Lifecycle

void SpawnController::Inject(engine::DiContainer& container) {
    // The code below checks these four for null before using them, so a missing one switches off
    // its part of the work instead of stopping the waves.
    m_Factory = container.Resolve<TemplateFromResourcesFactory>();
    m_Player = container.Resolve<Player>();
    m_GameController = container.Resolve<GameController>();
    m_CameraFollow = container.Resolve<CameraFollow>();
}

void SpawnController::Start() {
    m_SpawnFinished = false;
    m_EnemiesInGame.clear();
    m_EnemiesInGame.reserve(c_MaxEnemies); // spawns are never forced past the cap
    // Wave bonuses never carry over from an earlier run.
    for (FloatVariable* bonus : {m_GlobalHPBonus, m_GlobalMovementBonus, m_GlobalDamageBonus}) {
        if (bonus) {
            bonus->SetValue(1.0f);
        }
    }
    if (SpawnData* data = LevelData(); data && m_Factory) {
        m_Factory->Create(data->EnvironmentTemplateName());
    }
    if (SpawnData* data = LevelData(); data && m_Factory) {
        PoolReserve::MakeAhead(App(), *data, *m_Factory); // while the menu shows
    }
    if (m_CanvasDebug) {
        m_CanvasDebug->SetActive(false);
    }
    if (m_GameController) {
        // The spawner listens to the delayed end, not the immediate one, so the waves keep running
        // until the delayed event is raised.
        m_GameController->OnGameStarted.Add(this, &SpawnController::GameStarted);
        m_GameController->OnGamedEndedDelayed.Add(this, &SpawnController::GameEnded);
    }
}

void SpawnController::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &SpawnController::GameStarted);
        m_GameController->OnGamedEndedDelayed.Remove(this, &SpawnController::GameEnded);
    }
    // Pooled enemies can outlive this component, so the handlers on those still living are taken
    // off to keep them from calling a destroyed object.
    for (EnemyBase* enemy : m_EnemiesInGame) {
        enemy->OnDead.Remove(this, &SpawnController::EnemyDied);
    }
}

// Without spawn time the clock shows the time since the controller's StartTime: at 125 seconds
// with a start of 20 it shows 105 seconds. With spawn time, SetGameTime writes the same text
// instead.
void SpawnController::Update() {
    if (!m_UseSpawnTime && m_TimeCounter && m_GameController) {
        m_TimeCounter->SetText(engine::MinutesSeconds(Time().Time() - m_GameController->StartTime()));
    }
}

void SpawnController::GameStarted() {
    if (m_CanvasDebug) {
        m_CanvasDebug->SetActive(true);
    }
}

// Ends the waves for a win and a loss alike. The reset handle keeps the routine from being stopped
// a second time.
void SpawnController::GameEnded(bool) {
    if (m_GameController) {
        m_GameController->OnGamedEndedDelayed.Remove(this, &SpawnController::GameEnded);
    }
    if (SpawnRoutine) {
        StopRoutine(SpawnRoutine);
        SpawnRoutine.Reset();
    }
}

// [SECTION] Readouts

void SpawnController::SetGameTime(float value) {
    m_GameTime = value;
    if (m_UseSpawnTime && m_TimeCounter) {
        m_TimeCounter->SetText(engine::MinutesSeconds(value));
    }
}

void SpawnController::SetWave(int value) {
    m_Wave = value;
    if (m_WaveCounter) {
        m_WaveCounter->SetText(engine::Format("Wave {0}", value));
    }
}

void SpawnController::SetKillCount(int value) {
    m_KillCount = value;
    if (m_KillCounter) {
        m_KillCounter->SetText(std::to_string(value));
    }
}

void SpawnController::SetFireKillCount(int value) {
    m_FireKillCount = value;
    if (m_FireKillCounter) {
        m_FireKillCounter->SetText(std::to_string(value));
    }
}

void SpawnController::SetClockColor(bool red) {
    if (m_UseSpawnTime && m_TimeCounter) {
        m_TimeCounter->SetColor(red ? kRed : kWhite);
    }
}

// Looks the stage's data up once and keeps it, so a later change of stage number does not switch
// waves in the middle of a run. A failed lookup is not remembered and is tried again at the next
// call.
SpawnData* SpawnController::LevelData() {
    if (!m_Data && m_StageCollection && m_CurrentStageNumber) {
        if (StageData* stage = m_StageCollection->GetStage(m_CurrentStageNumber->Value())) {
            m_Data = stage->GetSpawnData();
        }
    }
    return m_Data;
}

int SpawnController::CurrentStageNumber() const {
    return m_CurrentStageNumber ? m_CurrentStageNumber->Value() : 0;
}

// Adds up the planned waits only: waves of 10, 20 and 30 seconds give 60. The closing wave is left
// out, and the real time differs when a wave comes early or waits for room.
float SpawnController::TotalStageTime() {
    float total = 0.0f;
    if (SpawnData* data = LevelData()) {
        for (const SpawnInfo& wave : data->SpawnInfos()) {
            total += wave.TimeToSpawn();
        }
    }
    return total;
}

// Counted from the live list on each call, so there is no second counter to keep in step.
int SpawnController::BossesInGameCount() const {
    return static_cast<int>(std::count_if(m_EnemiesInGame.begin(), m_EnemiesInGame.end(),
                                          [](const EnemyBase* e) { return e->IsBoss(); }));
}

std::vector<EnemyBase*> SpawnController::BossesInGame() const {
    std::vector<EnemyBase*> bosses;
    for (EnemyBase* e : m_EnemiesInGame) {
        if (e->IsBoss()) {
            bosses.push_back(e);
        }
    }
    return bosses;
}

// [SECTION] Waves

void SpawnController::StartSpawner() {
    // The handle is kept so that GameEnded can stop the waves.
    SpawnRoutine = StartRoutine(DoSpawn());
}

// The enemies are spawned by a routine of their own, so the wait for the next wave already runs
// while this one is still coming in.
void SpawnController::LaunchWave(const SpawnInfo& wave) {
    StartRoutine(SpawnEnemies(wave.EnemiesToSpawn()));
    for (const BonusInfo& bonus : wave.BonusInfo()) {
        bonus.Apply();
    }
}

// A wave's TimeToSpawn is the wait before it, not its length. Each pass sits out that time, waits
// for room under the cap, then launches. Once the list is done, the closing wave repeats while a
// boss lives.
engine::Routine SpawnController::DoSpawn() {
    engine::WaitForSeconds second(1.0f);
    for (std::size_t i = 0; LevelData() && i < LevelData()->SpawnInfos().size(); ++i) {
        const SpawnInfo& wave = LevelData()->SpawnInfos()[i]; // the stage's data outlives its waves
        float counter = 0.0f;
        const float duration = wave.TimeToSpawn();
        float empty = 0.0f;
        while (counter < duration) {
            if (m_GamePaused && m_GamePaused->Value()) {
                co_await engine::NextFrame{};
                continue;
            }
            float dt = Time().DeltaTime();
            counter += dt;
            SetGameTime(GameTime() + dt);
            if (m_EnemiesInGame.empty()) {
                // An empty field brings the next wave early; the count is not reset by new enemies.
                empty += dt;
                // The total covers the whole wait for this wave, so two empty spells of 3 seconds
                // count as 6. The limit has to be exceeded, not just met.
                if (empty > c_MaxTimeWithoutEnemies) {
                    break;
                }
            }
            SetClockColor(false);
            co_await engine::NextFrame{};
        }
        // The whole wave has to fit: were the cap 100, a wave of 20 would wait until at most 80
        // enemies are left. The game time stands still meanwhile, which the red clock shows. A
        // wave has to be no larger than the cap itself, or this wait never ends.
        while (static_cast<int>(m_EnemiesInGame.size()) + wave.EnemyCount() > c_MaxEnemies) {
            SetClockColor(true);
            co_await second;
        }
        SetWave(Wave() + 1);
        LaunchWave(wave);
        AnalyticsHelper::WaveStarted(CurrentStageNumber() + 1, Wave());
    }
    // Set before the event so that listeners already see it. It means that the last listed wave
    // has been launched, not that its enemies are dead.
    m_SpawnFinished = true;
    OnFinishSpawn.Raise();

    for (int k = 0;;) {
        if (!HasBossInGame() || !LevelData()) {
            co_return;
        }
        const SpawnInfo& wave = LevelData()->InfinityWave();
        float timer = 0.0f;
        const float duration = wave.TimeToSpawn();
        // A zero time means there is no closing wave to repeat; going on would launch waves
        // without waiting for the next frame.
        if (duration == 0.0f) {
            co_return;
        }
        while (timer < duration) {
            if (!(m_GamePaused && m_GamePaused->Value())) {
                timer += Time().DeltaTime();
                SetClockColor(false);
            }
            co_await engine::NextFrame{};
        }
        while (static_cast<int>(m_EnemiesInGame.size()) + wave.EnemyCount() > c_MaxEnemies) {
            SetClockColor(true);
            co_await second;
        }
        // The repeats are counted for analytics alone; the displayed wave number and the game time
        // stay where the listed waves left them.
        ++k;
        LaunchWave(wave);
        AnalyticsHelper::WaveInfinityStarted(CurrentStageNumber() + 1, k);
    }
}

// The list is held by reference across the waits, so it has to live in the stage's data and not in
// a temporary. Enemies come a tenth of a second apart, so 20 of them take about two seconds.
engine::Routine SpawnController::SpawnEnemies(const std::vector<EnemyInfo>& enemies) {
    engine::WaitForSeconds tenth(0.1f);
    for (const EnemyInfo& info : enemies) {
        engine::Template source = info.Template(App().Resources());
        for (int q = 0; q < info.Quantity(); ++q) {
            SpawnEnemy(source, false);
            co_await tenth;
        }
    }
}

// [SECTION] Enemies

void SpawnController::MakeEnemiesAhead(const engine::Template& kind, int total) {
    TemplateFromResourcesFactory* factory = m_Factory;
    if (!factory || !kind) {
        return;
    }
    const std::string& name = kind.Name();
    // The lambda borrows the name from `kind` by reference, so it is usable only while this call
    // runs.
    ObjectPoolingSystem::ReserveUpTo(kind, total, [factory, &name] { return factory->Create(name); });
}

void SpawnController::SpawnEnemy(const engine::Template& source, bool force) {
    engine::Vec3 playerPosition = m_Player ? m_Player->GetTransform().Position() : engine::Vec3(0.0f);
    engine::Vec3 position;
    bool ahead = false;
    if (m_Player) {
        auto* body = m_Player->GetComponent<engine::Rigidbody>();
        // Only a player moving faster than 1 can get an enemy ahead of them. The comparison is
        // strict, so a chance of 30 accepts a roll of 29 but not one of 30.
        if (body && glm::length(body->Velocity()) > 1.0f) {
            int r = Rng().Range(0, 100);
            ahead = m_ChanceToSpawnInFrontOfPlayer > static_cast<float>(r);
        }
    }
    if (ahead) {
        engine::Vec3 s = Rng().InsideUnitSphere();
        position = playerPosition + m_Player->GetTransform().Forward() * m_FixedSpawnDistance +
                   s * m_PlayerFrontOffsetMax;
    } else {
        glm::vec2 d = Rng().InsideUnitCircle();
        float length = glm::length(d);
        // Pushes the random point out to the circle's edge: (0.3, 0.4) has length 0.5 and becomes
        // (0.6, 0.8). A point almost at the centre has no usable direction and falls back to +x,
        // which avoids a division by zero.
        d = length > 1e-6f ? d / length : glm::vec2(1.0f, 0.0f);
        position = playerPosition + engine::Vec3(d.x, 0.0f, d.y) * m_FixedSpawnDistance;
    }
    SpawnEnemy(source, position, force);
}

// An enemy over the cap is dropped, not queued for later; `force` bypasses that check.
void SpawnController::SpawnEnemy(const engine::Template& source, const engine::Vec3& position, bool force) {
    if (!force && static_cast<int>(m_EnemiesInGame.size()) >= c_MaxEnemies) {
        if (m_Debug) {
            engine::Log::Warning(
                engine::Format("Didn't spawned {0} because enemies spawned already reached its limit ({1})",
                               source.Name(), c_MaxEnemies));
        }
        return;
    }
    // Two pointers fit the callable's own storage: no allocation per spawn. It runs before
    // GetFromPool returns, while `source` is still there.
    TemplateFromResourcesFactory* factory = m_Factory;
    const engine::Template* from = &source;
    EnemyBase* enemy = EnemyBase::GetFromPool(
        source, [factory, from]() { return factory ? factory->Create(from->Name()) : nullptr; });
    if (!enemy) {
        engine::Log::Error("[SpawnController] No enemy could be made from \"" + source.Name() + "\"");
        return;
    }
    // Only x and z are used, so a height in the request, such as the one from the sphere offset,
    // is flattened to zero.
    enemy->GetTransform().SetPosition(engine::Vec3(position.x, 0.0f, position.z));
    // The event comes after the list so that listeners find the enemy already counted. EnemyDied
    // takes this subscription off again, since a pooled enemy may come back here and would
    // otherwise be subscribed twice.
    enemy->OnDead.Add(this, &SpawnController::EnemyDied);
    m_EnemiesInGame.push_back(enemy);
    OnAnyEnemySpawned.Raise(enemy);
    if (m_Debug) {
        engine::Log::Info(engine::Format("[SpawnController] Add. Enemy Count: {0}", m_EnemiesInGame.size()));
    }
}

void SpawnController::KillAllEnemies() {
    // Each death removes its enemy from the list, so the walk re-reads the list every step.
    for (int i = static_cast<int>(m_EnemiesInGame.size()) - 1; i >= 0; --i) {
        // True when one death took others with it: if i was 5 and the list shrank to 2, i drops to
        // 4, is set to 2 here, and the loop's decrement goes on at 1.
        if (i >= static_cast<int>(m_EnemiesInGame.size())) {
            i = static_cast<int>(m_EnemiesInGame.size());
            continue;
        }
        m_EnemiesInGame[static_cast<std::size_t>(i)]->TakeDamage(9999.0f);
    }
}

// The enemy leaves the list first, so the events and the boss check below see the field without
// it. OnEnemiesEnded is raised whenever the list runs empty, which can happen between waves too.
void SpawnController::EnemyDied(EnemyBase* enemy) {
    enemy->OnDead.Remove(this, &SpawnController::EnemyDied);
    m_EnemiesInGame.erase(std::remove(m_EnemiesInGame.begin(), m_EnemiesInGame.end(), enemy),
                          m_EnemiesInGame.end());
    // An enemy that leaves play without being killed adds to neither counter, though the events
    // below are still raised for it.
    if (enemy->WasKilled()) {
        if (dynamic_cast<EnemyFireTrail*>(enemy)) {
            SetFireKillCount(FireKillCount() + 1);
        } else {
            SetKillCount(KillCount() + 1);
        }
    }
    OnAnyEnemyDied.Raise(enemy);
    if (m_EnemiesInGame.empty()) {
        OnEnemiesEnded.Raise();
    }
    if (enemy->IsBoss() && !HasBossInGame()) {
        engine::Vec3 chestPosition = enemy->GetTransform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f);
        engine::Log::Info("Chest pos: " + VectorText(chestPosition));
        // Routines stop first so that no new enemies arrive during the clean-up, and the chest
        // sequence starts last because StopAllRoutines would end it too. KillAllEnemies comes back
        // into EnemyDied for each death, but no boss is left by then, so this branch does not run
        // again.
        StopAllRoutines();
        SpawnRoutine.Reset();
        if (m_Player) {
            if (auto* experience = m_Player->GetComponent<PlayerExperience>()) {
                experience->StopChecks();
            }
        }
        KillAllEnemies();
        StartRoutine(ChestSequence(chestPosition));
    }
    if (m_Debug) {
        engine::Log::Info(engine::Format("[SpawnController] Died. Enemy Count: {0}", m_EnemiesInGame.size()));
    }
}

// The position is taken by value because the routine outlives the caller's variable. A pause that
// is on at the start holds back the whole sequence.
engine::Routine SpawnController::ChestSequence(engine::Vec3 position) {
    while (m_GamePaused && m_GamePaused->Value()) {
        co_await engine::NextFrame{};
    }
    OnChestSpawnBegin.Raise();
    if (m_ChestSpawnParticle) {
        if (engine::GameObject* effect = ObjectPoolingSystem::Get(m_ChestSpawnParticle)) {
            effect->GetTransform().SetPosition(position);
            if (m_CameraFollow) {
                m_CameraFollow->SwitchTarget(&effect->GetTransform());
            }
        }
    }
    co_await engine::WaitForSeconds(0.2f);
    RewardChest* chest = nullptr;
    if (engine::GameObject* made = m_Factory ? m_Factory->Create(m_ChestResourcesPath) : nullptr) {
        made->GetTransform().SetPosition(position);
        made->GetTransform().SetRotation(engine::Euler(engine::Vec3(0.0f, 180.0f, 0.0f)));
        chest = made->GetComponent<RewardChest>();
    }
    // Raised even when no chest could be made, so listeners can receive null.
    OnChestSpawned.Raise(chest);
    // The burst parks itself once its particles die out, and a parked object sits at the
    // world's origin: from here the camera holds on the chest's own place.
    if (m_CameraFollow) {
        if (chest) {
            m_CameraFollow->SwitchTarget(&chest->GetTransform());
        } else {
            m_CameraFollow->SwitchTargetToDefault();
        }
    }
    // The chest stays locked for the two seconds the camera rests on it, and opens up as the
    // camera returns to its default target.
    if (chest) {
        chest->LockChest();
    }
    co_await engine::WaitForSeconds(2.0f);
    if (m_CameraFollow) {
        m_CameraFollow->SwitchTargetToDefault();
    }
    if (chest) {
        chest->UnlockChest();
    }
}

} // namespace drenchwick
