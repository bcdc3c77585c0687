#pragma once

#include "engine/core/Event.h"
#include "game/data/Currency.h"

#include <string>

namespace drenchwick {

// The player's coins, kept in the preference store as floats under "Wallet.{0}".
// Every change is flushed at once. Callers check affordability before removing. A balance
// stays within plus or minus kMaxBalance (a change past it stops there, so it never reaches
// infinity); a stored balance beyond it is a damaged save, discarded to 0.
class Wallet {
public:
    static constexpr const char* SAVE_PATTERN = "Wallet.{0}";
    static constexpr float kMaxBalance = 1e9f;

    static std::string KeyOf(Currency currency);
    static float GetCurrency(Currency currency);
    static void AddCurrency(Currency currency, float currencyValue);
    static void RemoveCurrency(Currency currency, float currencyValue);

    inline static engine::Event<> OnCurrencyUpdated;
};

} // namespace drenchwick
