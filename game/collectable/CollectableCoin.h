#pragma once

#include "game/collectable/CollectablePickup.h"

namespace drenchwick {

// A coin: pays its amount into the wallet on arrival.
class CollectableCoin : public CollectablePickup {
public:
    float Amount = 1.0f;
    void SetAmount(float amount) { Amount = amount; }

protected:
    void PayOut() override;
};

} // namespace drenchwick
