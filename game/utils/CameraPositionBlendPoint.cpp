/*
 * Copies position and rotation together between the marker's transform and the camera's, in either
 * direction; with no camera set, both calls leave everything as it is.
 */
#include "game/utils/CameraPositionBlendPoint.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void CameraPositionBlendPoint::MatchCurrentCameraTransform() {
    if (m_Camera) {
        const engine::Transform& camera = m_Camera->GetTransform();
        GetTransform().SetPositionAndRotation(camera.Position(), camera.Rotation());
    }
}

void CameraPositionBlendPoint::ChangeCameraToMatchTransform() {
    if (m_Camera) {
        m_Camera->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    }
}

} // namespace drenchwick
