#include "game/data/Wallet.h"

#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace drenchwick {

std::string Wallet::KeyOf(Currency currency) {
    return engine::Format(SAVE_PATTERN, CurrencyName(currency));
}

float Wallet::GetCurrency(Currency currency) {
    return engine::PlayerPrefs::GetFloat(KeyOf(currency), 0.0f);
}

void Wallet::AddCurrency(Currency currency, float currencyValue) {
    engine::PlayerPrefs::SetFloat(KeyOf(currency), GetCurrency(currency) + currencyValue);
    engine::PlayerPrefs::Save();
    OnCurrencyUpdated.Raise();
}

void Wallet::RemoveCurrency(Currency currency, float currencyValue) {
    engine::PlayerPrefs::SetFloat(KeyOf(currency), GetCurrency(currency) - currencyValue);
    engine::PlayerPrefs::Save();
    OnCurrencyUpdated.Raise();
}

} // namespace drenchwick
