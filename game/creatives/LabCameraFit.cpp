/*
 * Recomputes the camera's position from the target every frame, so nothing added to it builds up.
 */
#include "game/creatives/LabCameraFit.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

void LabCameraFit::Start() {
    Fit();
}

void LabCameraFit::Update() {
    Fit();
}

void LabCameraFit::Fit() {
    auto* camera = GetGameObject().GetComponent<engine::Camera>();
    if (!camera) {
        return;
    }
    const float halfWidth = std::tan(camera->FieldOfView() * 0.5f * 3.14159265f / 180.0f) * camera->Aspect();
    // With a 60 degree view, width 5 and aspect 0.5, halfWidth is about 0.289 and the distance 2.5
    // / 0.289, about 8.7.
    const float distance =
        halfWidth > 0.0f ? std::max(m_MinDistance, m_Width * 0.5f / halfWidth) : m_MinDistance;
    engine::Transform& t = GetTransform();
    t.SetPosition(m_Target - t.Forward() * distance);
}

} // namespace drenchwick
