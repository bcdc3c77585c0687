/*
 * Places its object at the target's position plus an offset on each fixed update, leaving rotation
 * alone, and can detach it from its parent at Start or a frame later.
 */
#include "game/utils/FollowObject.h"

#include "engine/scene/GameObject.h"

namespace drenchwick {

void FollowObject::Start() {
    StartRoutine(SetParentToRoot());
}

engine::Routine FollowObject::SetParentToRoot() {
    if (!m_SetParentToRoot) {
        co_return;
    }
    if (m_SetParentDelayed) {
        co_await engine::NextFrame{};
    }
    GetTransform().SetParent(nullptr, true);
}

void FollowObject::FixedUpdate() {
    if (m_FollowTarget) {
        GetTransform().SetPosition(m_FollowTarget->Position() + m_Offset);
    }
}

} // namespace drenchwick
