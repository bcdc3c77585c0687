#pragma once

#include "game/enemies/EnemyShooter.h"

namespace drenchwick {

// A pillar of fire that stands and shoots in random directions.
class EnemyFirePillar : public EnemyShooter {
protected:
    void Aim(engine::Transform& shot) override { AimAtRandomYaw(shot); }
};

} // namespace drenchwick
