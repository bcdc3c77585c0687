/*
 * Points at unrescued buildings one at a time, in ascending order of their marker times. The start
 * of the run fills and sorts the list, Update counts until the front building is due, and each
 * rescue shortens the list. The component is enabled only while buildings remain.
 */
#include "game/ui/MarkerRescue.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyBuilding.h"

#include <algorithm>

namespace drenchwick {

void MarkerRescue::Inject(engine::DiContainer& container) {
    MarkerBase::Inject(container);
    m_GameController = container.Resolve<GameController>();
}

void MarkerRescue::Awake() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Add(this, &MarkerRescue::GameStarted);
    }
    SetEnabled(false);
    MarkerBase::Awake();
}

void MarkerRescue::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &MarkerRescue::GameStarted);
    }
    for (EnemyBuilding* building : Buildings) {
        building->OnRescued.Remove(this, &MarkerRescue::RescuedBuilding);
    }
}

void MarkerRescue::GameStarted() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &MarkerRescue::GameStarted);
    }
    Buildings.clear();
    GetScene().FindObjectsOfType(Buildings);
    if (Buildings.empty()) {
        return;
    }
    SetEnabled(true);
    // Stable, so buildings with equal times keep their order in the scene.
    std::stable_sort(Buildings.begin(), Buildings.end(), [](const EnemyBuilding* a, const EnemyBuilding* b) {
        return a->TimeToShowMarker() < b->TimeToShowMarker();
    });
    for (EnemyBuilding* building : Buildings) {
        building->OnRescued.Add(this, &MarkerRescue::RescuedBuilding);
    }
}

void MarkerRescue::Update() {
    if (!BuildingTracked && !Buildings.empty()) {
        Counter += Time().DeltaTime();
        // Counter is never reset, so times are totals of untracked seconds: with times 10 and 25,
        // the second building shows 15 untracked seconds after the first is rescued.
        if (Counter >= Buildings.front()->TimeToShowMarker()) {
            BuildingTracked = Buildings.front();
            StartTracking(&BuildingTracked->GetTransform());
        }
    }
    MarkerBase::Update();
}

void MarkerRescue::RescuedBuilding(EnemyBuilding* enemyBuilding) {
    // The tracked building is always the front one, so rescuing another leaves the marker alone.
    // This must run before the erase below changes the front.
    if (!Buildings.empty() && Buildings.front() == enemyBuilding) {
        StopTracking();
    }
    if (BuildingTracked == enemyBuilding) {
        // Clearing this lets Update count again toward the next building.
        BuildingTracked = nullptr;
    }
    auto it = std::find(Buildings.begin(), Buildings.end(), enemyBuilding);
    if (it == Buildings.end()) {
        return;
    }
    enemyBuilding->OnRescued.Remove(this, &MarkerRescue::RescuedBuilding);
    Buildings.erase(it);
    // The last building was also the front, so its marker is already hidden when Update stops.
    if (Buildings.empty()) {
        SetEnabled(false);
    }
}

} // namespace drenchwick
