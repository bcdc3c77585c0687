#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// Eases the camera's field of view to a multiple of its starting value.
class CameraZoom : public engine::Component {
public:
    engine::AnimationCurve m_ZoomTransitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1); // designer-set
    float m_DefaultZoom = 60.0f; // degrees; the field of view before the first frame

    void Start() override;
    void ChangeCameraZoom(float multiplier, float transitionDuration);
    float FieldOfView() const { return m_FieldOfView; }

private:
    engine::Routine Zoom(float multiplier, float transitionDuration);
    float m_FieldOfView = 60.0f;
};

} // namespace drenchwick
