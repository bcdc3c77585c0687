#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace drenchwick {

// Keeps a wide screen's sides from stretching the town: while enabled, the camera's lens is no
// wider than `m_MaxHorizontalFieldOfView`, and on a wider screen the eye backs away so that
// what stands `m_FocusDistance` ahead (the firefighter) keeps its size on screen.
class CameraWidthLimit : public engine::Component {
public:
    engine::Camera* m_Camera = nullptr;       // designer-set
    float m_MaxHorizontalFieldOfView = 48.0f; // degrees
    float m_FocusDistance = 18.0f;            // world units ahead of the camera

    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void OnDisable() override;

private:
    void Apply();
};

} // namespace drenchwick
