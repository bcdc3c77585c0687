#include "game/weapons/WaterJetSplash.h"

namespace drenchwick {

void WaterJetSplash::OnEnable() {
    Invoke(&WaterJetSplash::ReturnToPool, 0.5f);
}

} // namespace drenchwick
