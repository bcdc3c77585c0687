#pragma once

#include <cstdint>

namespace drenchwick {

enum class Currency : std::int32_t { COIN = 0 };

const char* CurrencyName(Currency currency); // the member name, as the saved key spells it

} // namespace drenchwick
