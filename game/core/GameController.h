#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class BoolVariable;
class CameraZoom;
class IntSaveVariable;
class PlayerLife;
class SpawnController;
class StageCollectionData;
class StageData;

// The spine of a run: holds the game paused while the menu shows, starts the run, counts
// the attempt, and ends it as a win or a loss, first at once and again after a delay so
// the end-of-run presentation plays before the end screen.
class GameController : public engine::Component {
public:
    engine::Event<> OnGameStarted;
    engine::Event<bool> OnGameEnded;
    engine::Event<bool> OnGamedEndedDelayed; // spelled so on purpose: other code keys on the name

    // [SECTION] Designer-set
    float m_EndGameZoom = 0.3f;
    float m_EndGameZoomDuration = 0.8f;
    BoolVariable* m_GamePaused = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    IntSaveVariable* m_TotalAttempts = nullptr;
    SpawnController* m_SpawnController = nullptr;
    PlayerLife* m_PlayerLife = nullptr;
    CameraZoom* m_CameraZoom = nullptr;
    StageCollectionData* m_StageCollectionData = nullptr;

    float StartTime() const { return m_StartTime; }
    void SetStartTime(float t) { m_StartTime = t; }
    float RealGameTime() const;
    StageData* CurrentStage() const;

    void StartGame();
    void EndGame(bool success);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Win();
    void GameOver();
    void PlayerDied();

    float m_StartTime = 0.0f;
};

} // namespace drenchwick
