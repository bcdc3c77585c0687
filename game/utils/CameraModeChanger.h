#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// Switches between the top-down view and an over-the-shoulder view. (The switch itself
// comes with the camera control.)
class CameraModeChanger : public engine::Component {
public:
    enum class CameraMode { NORMAL = 0, OVER_THE_SHOULDER = 1 };

    CameraMode Mode = CameraMode::NORMAL;
};

} // namespace drenchwick
