#pragma once

#include "game/utils/PoolableComponent.h"

namespace drenchwick {

// A splash where a jet hits the ground; it goes back to the pool half a second later.
class WaterJetSplash : public PoolableComponent {
public:
    static constexpr float c_Lifetime = 0.5f; // seconds in play

    void OnEnable() override;
};

} // namespace drenchwick
