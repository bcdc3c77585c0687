/*
 * Copies the camera's rotation whole instead of aiming at its position, so labels across the view
 * stay parallel.
 */
#include "game/utils/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void LookAtCamera::Start() {
    if (!m_Camera) {
        m_Camera = engine::Camera::Main(GetScene());
    }
}

void LookAtCamera::LateUpdate() {
    if (m_Camera) {
        GetTransform().SetRotation(m_Camera->GetTransform().Rotation());
    }
}

} // namespace drenchwick
