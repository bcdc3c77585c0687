/*
 * Moves its own transform toward a target plus an offset: it snaps there once at the start, then
 * closes part of the gap in each frame.
 */
#include "game/strydle/CameraFollow.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

engine::Vec3 CameraFollow::TargetPosition() const {
    return (m_CurrentTarget ? m_CurrentTarget->Position() : GetTransform().Position()) + m_Offset;
}

void CameraFollow::Start() {
    m_CurrentTarget = m_Target;
    if (m_CurrentTarget) {
        GetTransform().SetPosition(TargetPosition());
    }
}

void CameraFollow::Update() {
    if (!m_CurrentTarget) {
        return;
    }
    engine::Vec3 p = GetTransform().Position();
    // At speed 5, a 0.02 s frame covers a tenth of the gap; the clamp keeps a long frame from
    // overshooting.
    GetTransform().SetPosition(p + (TargetPosition() - p) * engine::Clamp01(m_Speed * Time().DeltaTime()));
}

} // namespace drenchwick
