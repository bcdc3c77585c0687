#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

class EnemyBomb;
class Player;

// Carries a bomb that it lights when the player comes near; when the bomb goes off the
// carrier leaves play without rewards. Water can put it out before that.
class EnemyBombElemental : public EnemyBase {
public:
    // [SECTION] Designer-set
    float m_DistanceToActivate = 3.0f;

    // [SECTION] State
    EnemyBomb* m_EnemyBomb = nullptr; // on the same object, found on creation
    Player* m_Player = nullptr;       // injected
    engine::RoutineHandle m_CheckingRoutine;

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void Dispose() override;

private:
    engine::Routine CheckForPlayer();
    void HandleBombExploded();
};

} // namespace drenchwick
