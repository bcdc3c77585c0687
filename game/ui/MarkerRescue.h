#pragma once

#include "game/ui/MarkerBase.h"

#include <vector>

namespace drenchwick {

class EnemyBuilding;
class GameController;

// Points at the burning building whose turn it is: each building waits for its own time to
// show the marker, counted only while no building is tracked. Switched off until the run
// starts, and again once every building has been rescued (or when the stage has none).
class MarkerRescue : public MarkerBase {
public:
    std::vector<EnemyBuilding*> Buildings;      // not yet rescued, ascending by their time to show the marker
    GameController* m_GameController = nullptr; // injected
    EnemyBuilding* BuildingTracked = nullptr;   // what the marker points at
    float Counter = 0.0f;                       // seconds accumulated while no building is tracked

    void GameStarted();
    void RescuedBuilding(EnemyBuilding* enemyBuilding);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace drenchwick
