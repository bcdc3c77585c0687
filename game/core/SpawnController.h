#pragma once

#include "engine/core/Event.h"
#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace drenchwick {

class BoolVariable;
class CameraFollow;
class EnemyBase;
struct EnemyInfo;
class FloatVariable;
class GameController;
class IntSaveVariable;
class Player;
class RewardChest;
class SpawnData;
class StageCollectionData;
class TemplateFromResourcesFactory;
struct SpawnInfo;

// Makes a stage happen: plays its waves on a clock that stops while the game is paused,
// brings their enemies in around the player, keeps the count of enemies in play and of
// kills, and when the last boss is put out clears the field and brings in the reward chest.
class SpawnController : public engine::Component {
public:
    // [SECTION] Events
    engine::Event<> OnFinishSpawn;
    engine::Event<> OnEnemiesEnded;
    engine::Event<EnemyBase*> OnAnyEnemySpawned;
    engine::Event<EnemyBase*> OnAnyEnemyDied;
    engine::Event<> OnChestSpawnBegin;
    engine::Event<RewardChest*> OnChestSpawned;

    static constexpr float c_MaxTimeWithoutEnemies = 1.0f;
    static constexpr int c_MaxEnemies = 200;

    // [SECTION] Injected
    TemplateFromResourcesFactory* m_Factory = nullptr;
    Player* m_Player = nullptr;
    GameController* m_GameController = nullptr;
    CameraFollow* m_CameraFollow = nullptr;

    // [SECTION] Designer-set
    float m_FixedSpawnDistance = 7.0f;
    float m_ChanceToSpawnInFrontOfPlayer = 0.0f; // percent
    float m_PlayerFrontOffsetMax = 2.0f;
    std::string m_ChestResourcesPath;
    engine::Template m_ChestSpawnParticle;
    SpawnData* m_Data = nullptr; // optional: played instead of the current stage's data
    StageCollectionData* m_StageCollection = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_GlobalHPBonus = nullptr;
    FloatVariable* m_GlobalMovementBonus = nullptr;
    FloatVariable* m_GlobalDamageBonus = nullptr;
    engine::Text* m_TimeCounter = nullptr;
    engine::Text* m_WaveCounter = nullptr;
    engine::Text* m_KillCounter = nullptr;
    engine::Text* m_FireKillCounter = nullptr;
    engine::GameObject* m_CanvasDebug = nullptr;
    bool m_UseSpawnTime = false;
    bool m_Debug = false;

    // [SECTION] State
    bool SpawnFinished() const { return m_SpawnFinished; }
    engine::RoutineHandle SpawnRoutine;
    float GameTime() const { return m_GameTime; }
    void SetGameTime(float value);
    int Wave() const { return m_Wave; }
    void SetWave(int value);
    int KillCount() const { return m_KillCount; }
    void SetKillCount(int value);
    int FireKillCount() const { return m_FireKillCount; }
    void SetFireKillCount(int value);
    const std::vector<EnemyBase*>& EnemiesInGame() const { return m_EnemiesInGame; }

    SpawnData* LevelData();
    int CurrentStageNumber() const;
    float TotalStageTime();
    bool HasBossInGame() const { return BossesInGameCount() > 0; }
    std::vector<EnemyBase*> BossesInGame() const;

    // [SECTION] Operations
    void StartSpawner();
    void SpawnEnemy(const engine::Template& source, bool force);
    // Makes enemies of `kind` ahead, dormant, until `total` have been made (see
    // ObjectPoolingSystem::ReserveUpTo).
    void MakeEnemiesAhead(const engine::Template& kind, int total);
    void SpawnEnemy(const engine::Template& source, const engine::Vec3& position, bool force);
    void KillAllEnemies();

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DoSpawn();
    engine::Routine SpawnEnemies(const std::vector<EnemyInfo>& enemies); // of the stage's data, which outlives it
    engine::Routine ChestSequence(engine::Vec3 position);
    void LaunchWave(const SpawnInfo& wave);
    int BossesInGameCount() const;
    void EnemyDied(EnemyBase* enemy);
    void GameStarted();
    void GameEnded(bool success);
    void SetClockColor(bool red);

    std::vector<EnemyBase*> m_EnemiesInGame;
    float m_GameTime = 0.0f;
    int m_Wave = 0;
    int m_KillCount = 0;
    int m_FireKillCount = 0;
    bool m_SpawnFinished = false;
};

} // namespace drenchwick
