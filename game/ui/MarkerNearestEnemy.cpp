#include "game/ui/MarkerNearestEnemy.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"

namespace drenchwick {

void MarkerNearestEnemy::Inject(engine::DiContainer& container) {
    MarkerBase::Inject(container);
    m_GameController = container.Resolve<GameController>();
    m_SpawnController = container.Resolve<SpawnController>();
}

// On creation rather than before the first frame: the display may be shown in the same call
// that starts the run, before this component's first frame.
void MarkerNearestEnemy::Awake() {
    MarkerBase::Awake();
    if (m_GameController) {
        m_GameController->OnGameStarted.Add(this, &MarkerNearestEnemy::StartTracking);
    }
}

void MarkerNearestEnemy::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &MarkerNearestEnemy::StartTracking);
    }
}

void MarkerNearestEnemy::StartTracking() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &MarkerNearestEnemy::StartTracking);
    }
    CanCheck = true;
}

void MarkerNearestEnemy::Update() {
    const float now = Time().Time();
    if (CanCheck && m_SpawnController && now - LastTimeCheckedEnemy >= c_TimeToCheckEnemy) {
        TrackNearestIfAllHidden(m_SpawnController->EnemiesInGame(), m_BossesOnly);
        LastTimeCheckedEnemy = now;
    }
    MarkerBase::Update();
}

} // namespace drenchwick
