/*
 * Carries a run from start to end: it sets the paused flag, starts the spawner, counts attempts
 * and reports to analytics. The game stays paused from Awake until StartGame. EndGame pauses it
 * again and raises OnGameEnded at once, while OnGamedEndedDelayed follows later through Win or
 * GameOver. The player's death arrives as an event and ends the run as lost.
 */
#include "game/core/GameController.h"

#include "engine/core/FrameTime.h"
#include "engine/input/InputState.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/player/PlayerLife.h"
#include "game/services/LocalNotificationHelper.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

float GameController::RealGameTime() const {
    // Counts from the moment StartGame stored, so it means nothing before that call.
    return Time().Time() - m_StartTime;
}

StageData* GameController::CurrentStage() const {
    return m_StageCollectionData->GetStage(m_CurrentStageNumber->Value());
}

void GameController::Awake() {
    // Parked objects of an earlier load of the scene are gone with it.
    ObjectPoolingSystem::Clear();
    m_GamePaused->SetValue(true);
}

void GameController::Start() {
    if (m_PlayerLife) {
        m_PlayerLife->OnDied.Add(this, &GameController::PlayerDied);
    }
    com::qelm::LocalNotificationHelper::SetDailyReminders();
}

void GameController::OnDestroy() {
    // Undoes the subscription made in Start, so the event does not call a destroyed controller.
    if (m_PlayerLife) {
        m_PlayerLife->OnDied.Remove(this, &GameController::PlayerDied);
    }
}

void GameController::Update() {
    if (Input().GetKeyDown(engine::Key::U)) {
        EndGame(true); // debug key, always on
    }
}

void GameController::StartGame() {
    m_GamePaused->SetValue(false);
    if (m_SpawnController) {
        m_SpawnController->StartSpawner();
    }
    int n = m_CurrentStageNumber->Value();
    // Counted before the report below, so the number sent takes in this attempt.
    StageCollectionData::AddAttemptsForStage(n);
    m_TotalAttempts->SetValue(m_TotalAttempts->Value() + 1);
    // Set before the event is raised, so listeners that read RealGameTime get the new run's time.
    m_StartTime = Time().Time();
    OnGameStarted.Raise();
    // Stage numbers are saved from zero but reported from one: saved 0 goes out as level 1.
    AnalyticsHelper::LevelStarted(n + 1, StageCollectionData::GetAttemptsForStage(n));
}

void GameController::EndGame(bool success) {
    // No guard: every call repeats the whole ending, as callers rely on.
    m_GamePaused->SetValue(true);
    if (m_CameraZoom) {
        m_CameraZoom->ChangeCameraZoom(m_EndGameZoom, m_EndGameZoomDuration);
    }
    int n = m_CurrentStageNumber->Value();
    int a = StageCollectionData::GetAttemptsForStage(n);
    if (success) {
        AnalyticsHelper::LevelCompleted(n + 1, a);
        // A win is announced after 2 seconds, a loss after 1.5.
        Invoke(&GameController::Win, 2.0f);
    } else {
        AnalyticsHelper::LevelFailed(n + 1, a);
        Invoke(&GameController::GameOver, 1.5f);
    }
    OnGameEnded.Raise(success);
    AnalyticsHelper::LevelFinished(m_TotalAttempts->Value(), n + 1);
}

void GameController::Win() {
    OnGamedEndedDelayed.Raise(true);
}
void GameController::GameOver() {
    OnGamedEndedDelayed.Raise(false);
}
void GameController::PlayerDied() {
    EndGame(false);
}

} // namespace drenchwick
