#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace drenchwick {

// Turns flat labels and sprites to face the way the camera looks, after everything moved.
class LookAtCamera : public engine::Component {
public:
    engine::Camera* m_Camera = nullptr; // the scene's main camera when unset

    void Start() override;
    void LateUpdate() override;
};

} // namespace drenchwick
