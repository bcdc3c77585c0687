/*
 * Logs the call, then sets the "Happy" trigger if there is an animator.
 */
#include "game/civilians/CivilianBase.h"

#include "engine/core/Log.h"
#include "engine/render/Animator.h"

namespace drenchwick {

void CivilianBase::Happy() {
    engine::Log::Info("[CivilianBase] Happy");
    if (m_Animator) {
        m_Animator->SetTrigger("Happy");
    }
}

} // namespace drenchwick
