#include "game/utils/CameraZoom.h"

#include "engine/core/FrameTime.h"
#include "engine/math/MathUtil.h"

namespace drenchwick {

void CameraZoom::Start() { m_FieldOfView = m_DefaultZoom; }

void CameraZoom::ChangeCameraZoom(float multiplier, float transitionDuration) {
    StartRoutine(Zoom(multiplier, transitionDuration));
}

engine::Routine CameraZoom::Zoom(float multiplier, float transitionDuration) {
    float from = m_FieldOfView;
    float to = multiplier * m_DefaultZoom;
    float counter = 0.0f;
    while (counter < transitionDuration) {
        counter += Time().DeltaTime();
        m_FieldOfView = from + (to - from) * engine::Clamp01(m_ZoomTransitionCurve.Evaluate(counter / transitionDuration));
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
