#include "game/ui/UICoin.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/data/Wallet.h"

#include <cmath>

namespace drenchwick {

void UICoin::Start() {
    Wallet::OnCurrencyUpdated.Add(this, &UICoin::UpdateCurrency);
    UpdateCurrency();
}

void UICoin::OnDestroy() {
    Wallet::OnCurrencyUpdated.Remove(this, &UICoin::UpdateCurrency);
}

void UICoin::UpdateCurrency() {
    if (!m_Label) {
        return;
    }
    double balance = std::floor(static_cast<double>(Wallet::GetCurrency(Currency::COIN)));
    // A balance past what a whole number holds (or not a number) would not convert safely.
    if (!(std::fabs(balance) < 9.0e18)) {
        balance = 0.0;
    }
    m_Label->SetText(engine::Format("{0:0000}", static_cast<std::int64_t>(balance)));
}

void UICoin::AddCoins(std::int32_t value) {
    Wallet::AddCurrency(Currency::COIN, static_cast<float>(value));
}

} // namespace drenchwick
