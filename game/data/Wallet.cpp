/*
 * Reads balances from the store on demand and keeps no copy. Adding and removing both go through
 * Change(), which refuses non-finite amounts, bounds the new balance, saves it and then notifies.
 */
#include "game/data/Wallet.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

std::string Wallet::KeyOf(Currency currency) {
    return engine::Format(SAVE_PATTERN, CurrencyName(currency));
}

namespace {

void Change(Currency currency, double amount) {
    if (!std::isfinite(amount)) {
        engine::Log::Error("[Wallet] Refused a change of " + engine::FloatText(static_cast<float>(amount)) +
                           " " + CurrencyName(currency));
        return;
    }
    // The sum is made in double and bounded before narrowing. The limit is exact as a float, so a
    // balance stopped there still passes the range check in GetCurrency().
    double balance = static_cast<double>(Wallet::GetCurrency(currency)) + amount;
    balance = std::clamp(balance, -static_cast<double>(Wallet::kMaxBalance),
                         static_cast<double>(Wallet::kMaxBalance));
    engine::PlayerPrefs::SetFloat(Wallet::KeyOf(currency), static_cast<float>(balance));
    engine::PlayerPrefs::Save();
    Wallet::OnCurrencyUpdated.Raise();
}

} // namespace

float Wallet::GetCurrency(Currency currency) {
    return engine::PlayerPrefs::GetFloat(KeyOf(currency), 0.0f, -kMaxBalance, kMaxBalance);
}

void Wallet::AddCurrency(Currency currency, float currencyValue) {
    Change(currency, static_cast<double>(currencyValue));
}

// Removes by adding the negated amount, with no check of funds: taking 8 from 5 leaves -3.
void Wallet::RemoveCurrency(Currency currency, float currencyValue) {
    Change(currency, -static_cast<double>(currencyValue));
}

} // namespace drenchwick
