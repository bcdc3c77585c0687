#pragma once

#include "game/enemies/EnemyShooter.h"

namespace drenchwick {

// A spark that wanders and shoots in random directions.
class EnemySparky : public EnemyShooter {
protected:
    void Aim(engine::Transform& shot) override { AimAtRandomYaw(shot); }
};

} // namespace drenchwick
