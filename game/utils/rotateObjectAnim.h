#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// Spins its object about its own axes at a constant rate.
class rotateObjectAnim : public engine::Component {
public:
    float objVel_RX = 0.0f; // degrees per second
    float objVel_RY = 0.0f;
    float objVel_RZ = 0.0f;

    void Update() override;
};

} // namespace drenchwick
