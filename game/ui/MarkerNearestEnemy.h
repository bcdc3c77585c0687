#pragma once

#include "game/ui/MarkerBase.h"

namespace drenchwick {

class GameController;
class SpawnController;

// Points at the enemy nearest to the player while every one in play is out of view, bosses
// only or any enemy. Idle until the run starts; the target is chosen again at most every
// c_TimeToCheckEnemy.
class MarkerNearestEnemy : public MarkerBase {
public:
    static constexpr float c_TimeToCheckEnemy = 0.5f; // seconds between choices of the target

    // [SECTION] Injected
    GameController* m_GameController = nullptr;
    SpawnController* m_SpawnController = nullptr;

    float LastTimeCheckedEnemy = -c_TimeToCheckEnemy; // scene time of the last choice
    bool CanCheck = false;                            // set when the run starts

    using MarkerBase::StartTracking;
    void StartTracking(); // the run started

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    explicit MarkerNearestEnemy(bool bossesOnly) : m_BossesOnly(bossesOnly) {}

private:
    bool m_BossesOnly;
};

} // namespace drenchwick
