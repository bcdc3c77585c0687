#pragma once

#include "game/enemies/EnemyShooter.h"

namespace drenchwick {

class Player;

// An ember that shoots at the player, level with the ground.
class EnemyEmber : public EnemyShooter {
public:
    Player* m_Player = nullptr; // injected

    void Inject(engine::DiContainer& container) override;

protected:
    void Aim(engine::Transform& shot) override;
};

} // namespace drenchwick
