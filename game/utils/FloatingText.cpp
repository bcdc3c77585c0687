#include "game/utils/FloatingText.h"

namespace drenchwick {

void FloatingText::Spawn(float value, const engine::Vec3&, float, float maxLife, float, float) {
    if (!IsRunning) {
        MaxLife = maxLife;
        TotalDamage = 0.0f;
    }
    ChangeValue(value);
}

void FloatingText::ChangeValue(float value) {
    TotalDamage += value;
}

} // namespace drenchwick
