#pragma once

#include "engine/scene/Component.h"
#include "game/data/Currency.h"

namespace drenchwick {

// On every enemy: drops its coins where it was put out. (The pickups come with the drops.)
class CurrencyDropper : public engine::Component {
public:
    void DropCurrency(Currency currency, float amount);
};

} // namespace drenchwick
