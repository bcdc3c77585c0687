/*
 * Times each splash from its enabling, through Invoke, until ReturnToPool runs.
 */
#include "game/weapons/WaterJetSplash.h"

namespace drenchwick {

void WaterJetSplash::OnEnable() {
    Invoke(&WaterJetSplash::ReturnToPool, c_Lifetime);
}

} // namespace drenchwick
