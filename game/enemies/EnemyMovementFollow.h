/*
 * Declares the movement that steers an enemy toward the injected player, at the speed its base
 * holds.
 */
#pragma once

#include "game/enemies/EnemyMovementBase.h"

namespace drenchwick {

class Player;

// Chases the player.
class EnemyMovementFollow : public EnemyMovementBase {
public:
    Player* m_Player = nullptr; // injected

    void Inject(engine::DiContainer& container) override;
    void FixedUpdate() override;
};

} // namespace drenchwick
