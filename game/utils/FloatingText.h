#pragma once

#include "engine/math/MathUtil.h"
#include "game/utils/PoolableComponent.h"

namespace drenchwick {

// The number that rises above a hit enemy and adds up its hits while in the air.
// (Its look comes with the damage feedback.)
class FloatingText : public PoolableComponent {
public:
    float MaxLife = 0.0f;
    bool IsRunning = false;
    float TotalDamage = 0.0f;

    void Spawn(float value, const engine::Vec3& position, float duration, float maxLife, float toHeight,
               float randomMaxDistance);
    void ChangeValue(float value);
};

} // namespace drenchwick
