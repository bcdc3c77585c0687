#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace drenchwick {

// Marks a camera pose in the scene (the menu's view, the game's first view).
class CameraPositionBlendPoint : public engine::Component {
public:
    engine::Camera* m_Camera = nullptr; // designer-set

    // Authoring aids: nothing in the game calls them.
    void MatchCurrentCameraTransform();  // the marker takes the camera's pose
    void ChangeCameraToMatchTransform(); // the camera takes the marker's pose
};

} // namespace drenchwick
