/*
 * Moves the field of view along a curve, one step a frame. Start takes the camera's own value as
 * the default, so it must run before a zoom is asked for. Each zoom then begins from the view of
 * that moment.
 */
#include "game/utils/CameraZoom.h"

#include "engine/core/FrameTime.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"

namespace drenchwick {

void CameraZoom::Start() {
    m_DefaultZoom = m_Camera ? m_Camera->FieldOfView() : m_DefaultZoom;
    m_FieldOfView = m_DefaultZoom;
}

float CameraZoom::FieldOfView() const {
    return m_Camera ? m_Camera->FieldOfView() : m_FieldOfView;
}

void CameraZoom::SetFieldOfView(float degrees) {
    m_FieldOfView = degrees;
    if (m_Camera) {
        m_Camera->SetFieldOfView(degrees);
    }
}

void CameraZoom::ChangeCameraZoom(float multiplier, float transitionDuration) {
    StartRoutine(Zoom(multiplier, transitionDuration));
}

engine::Routine CameraZoom::Zoom(float multiplier, float transitionDuration) {
    float from = FieldOfView();
    // Measured from the default, so zooms do not compound: with 60 as default, 0.5 gives 30 even
    // from 45.
    float to = multiplier * m_DefaultZoom;
    float counter = 0.0f;
    while (counter < transitionDuration) {
        counter += Time().DeltaTime();
        SetFieldOfView(from + (to - from) * engine::Clamp01(m_ZoomTransitionCurve.Evaluate(
                                                counter / transitionDuration)));
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
