/*
 * Schedules ReturnToPool on every enable, m_Lifetime seconds ahead.
 */
#include "game/effects/PooledEffect.h"

namespace drenchwick {

void PooledEffect::OnEnable() {
    Invoke(&PooledEffect::ReturnToPool, m_Lifetime);
}

} // namespace drenchwick
