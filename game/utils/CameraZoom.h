#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace drenchwick {

// Eases the camera's field of view to a multiple of its starting value (the end-of-run zoom).
class CameraZoom : public engine::Component {
public:
    engine::Camera* m_Camera = nullptr; // designer-set
    engine::AnimationCurve m_ZoomTransitionCurve =
        engine::AnimationCurve::EaseInOut(0, 0, 1, 1); // designer-set
    float m_DefaultZoom = 60.0f; // degrees; the camera's field of view before the first frame

    void Start() override;
    void ChangeCameraZoom(float multiplier, float transitionDuration);
    float FieldOfView() const;

private:
    engine::Routine Zoom(float multiplier, float transitionDuration);
    void SetFieldOfView(float degrees);
    float m_FieldOfView = 60.0f; // kept too when no camera is set
};

} // namespace drenchwick
