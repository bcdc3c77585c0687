/*
 * Sets the limit on the camera when enabled and again at Start, and lifts it when disabled.
 */
#include "game/utils/CameraWidthLimit.h"

#include "engine/render/Camera.h"

namespace drenchwick {

void CameraWidthLimit::Apply() {
    if (m_Camera) {
        m_Camera->SetWidthLimit(m_MaxHorizontalFieldOfView, m_FocusDistance);
    }
}

void CameraWidthLimit::OnDisable() {
    if (m_Camera) {
        m_Camera->ClearWidthLimit();
    }
}

} // namespace drenchwick
