#include "game/core/SpawnController.h"

namespace drenchwick {

void SpawnController::StartSpawner() { SpawnRoutine = StartRoutine(DoSpawn()); }

engine::Routine SpawnController::DoSpawn() {
    m_SpawnFinished = true;
    co_return;
}

} // namespace drenchwick
