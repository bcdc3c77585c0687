#pragma once

#include "engine/input/InputState.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class CameraFeedbacks;

// Plays the camera's shield-break shake on a key.
class ShakeOnInput : public engine::Component {
public:
    CameraFeedbacks* m_CameraFeedbacks = nullptr;
    engine::Key m_ShakeKey = engine::Key::K;

    // [SECTION] Lifecycle
    void Update() override;
};

} // namespace drenchwick
