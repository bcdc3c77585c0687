/*
 * Plays the shake once per key press, on the frame the key goes down, and does nothing without a
 * CameraFeedbacks.
 */
#include "game/creatives/ShakeOnInput.h"

#include "game/utils/CameraFeedbacks.h"

namespace drenchwick {

void ShakeOnInput::Update() {
    if (m_CameraFeedbacks && Input().GetKeyDown(m_ShakeKey)) {
        m_CameraFeedbacks->PlayShieldBreakShake();
    }
}

} // namespace drenchwick
