#pragma once

#include "game/collectable/CollectablePickup.h"

namespace drenchwick {

// A life pickup: restores a share of the player's maximum life on arrival.
class CollectableLife : public CollectablePickup {
public:
    float m_RecoverAmountNormalized = 0.3f;

protected:
    void PayOut() override;
};

} // namespace drenchwick
