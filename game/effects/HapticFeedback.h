#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace drenchwick {

class WeaponAOE;

// On an area effect: every few effects it applies, the device gives one short "pop", so
// the player feels the water land without a buzz at every tick.
class HapticFeedback : public engine::Component {
public:
    std::int32_t m_EffectsToVibrate = 5; // designer-set: effects applied per vibration
    float EffectCount = 0.0f;            // effects counted since the last vibration

    void EffectApplied();

    void Start() override;
    void OnDestroy() override;

private:
    WeaponAOE* m_Effect = nullptr;
};

} // namespace drenchwick
