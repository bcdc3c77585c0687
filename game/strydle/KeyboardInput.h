#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class StrydleMovement;

// Arrow keys and WASD steering, read after each frame.
class KeyboardInput : public engine::Component {
public:
    StrydleMovement* Movement = nullptr;

    void Start() override;
    void LateUpdate() override;
};

} // namespace drenchwick
