#pragma once

#include "game/utils/PoolableComponent.h"

namespace drenchwick {

// A short effect taken from the pool (a burst of particles, a sound): it goes back to the
// pool when its time is up.
class PooledEffect : public PoolableComponent {
public:
    float m_Lifetime = 0.6f; // designer-set, seconds

    void OnEnable() override;
};

} // namespace drenchwick
