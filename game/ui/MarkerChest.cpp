/*
 * Waits for the first chest the spawn controller announces after Start and hands it to the base
 * class, whose Update then places the marker until that chest is gone.
 */
#include "game/ui/MarkerChest.h"

#include "engine/di/DiContainer.h"
#include "game/collectable/RewardChest.h"
#include "game/core/SpawnController.h"

namespace drenchwick {

void MarkerChest::Inject(engine::DiContainer& container) {
    MarkerBase::Inject(container);
    m_SpawnController = container.Resolve<SpawnController>();
}

void MarkerChest::Start() {
    MarkerBase::Start();
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawned.Add(this, &MarkerChest::ChestSpawned);
    }
}

void MarkerChest::OnDestroy() {
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawned.Remove(this, &MarkerChest::ChestSpawned);
    }
}

void MarkerChest::ChestSpawned(RewardChest* chest) {
    // Unsubscribes before looking at the chest, so even a null one ends the wait.
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawned.Remove(this, &MarkerChest::ChestSpawned);
    }
    if (chest) { // none when the chest could not be made
        StartTracking(&chest->GetTransform());
    }
}

} // namespace drenchwick
