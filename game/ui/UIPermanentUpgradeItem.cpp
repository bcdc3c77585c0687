/*
 * Drives one row of the permanent upgrades shop: Setup binds an upgrade and fills the row, and
 * BuyUpgrade pays for the next level. RefreshValues writes the cost and bonus, then has
 * RefreshAffordable colour the buy button. While the row is enabled, wallet changes also refresh
 * that colour.
 */
#include "game/ui/UIPermanentUpgradeItem.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Wallet.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace drenchwick {

void UIPermanentUpgradeItem::Setup(UpgradeDataPermanentPassive* upgrade) {
    m_Upgrade = upgrade;
    if (!m_Upgrade) {
        return;
    }
    if (m_UpgradeIcon) {
        m_UpgradeIcon->SetPicture(m_Upgrade->Icon());
    }
    if (m_UpgradeDescription) {
        m_UpgradeDescription->SetText(engine::ToUpper(m_Upgrade->m_Title));
    }
    RefreshValues();
}

// Needs a bound upgrade; Setup and BuyUpgrade both check for one first. NextBonus is read only
// below the top level, where the row shows what the purchase would give.
void UIPermanentUpgradeItem::RefreshValues() {
    float v = 0.0f;
    if (m_Upgrade->IsAtMaxLevel()) {
        if (m_CostValueLabel) {
            m_CostValueLabel->SetText("MAX LEVEL");
        }
        v = m_Upgrade->CurrentBonus().m_Value;
    } else {
        if (m_CostValueLabel) {
            m_CostValueLabel->SetText(engine::FloatText(m_Upgrade->NextBonus().m_Cost));
        }
        v = m_Upgrade->NextBonus().m_Value;
    }
    // Percentages are kept as multipliers, so 1.15 is shown as +15 before the unit symbol.
    if (m_Upgrade->m_IsPercentage) {
        v = (v - 1.0f) * 100.0f;
    }
    if (m_UpgradeValueLabel) {
        m_UpgradeValueLabel->SetText(engine::Format(
            "+{0}{1}", engine::DoubleText(engine::RoundHalfEven(v, 1)), m_Upgrade->m_UnitSymbol));
    }
    RefreshAffordable();
}

bool UIPermanentUpgradeItem::CanAfford() const {
    return m_Upgrade && !m_Upgrade->IsAtMaxLevel() &&
           Wallet::GetCurrency(Currency::COIN) >= m_Upgrade->NextBonus().m_Cost;
}

void UIPermanentUpgradeItem::RefreshAffordable() {
    if (!m_BuyBackground || !m_Upgrade) {
        return;
    }
    m_BuyBackground->SetColor(m_Upgrade->IsAtMaxLevel() ? m_MaxLevelColor
                              : CanAfford()             ? m_AffordableColor
                                                        : m_UnaffordableColor);
}

void UIPermanentUpgradeItem::OnEnable() {
    Wallet::OnCurrencyUpdated.Add(this, &UIPermanentUpgradeItem::RefreshAffordable);
    // Catches up with balance changes that came while the row was disabled and not listening.
    RefreshAffordable();
}

void UIPermanentUpgradeItem::OnDisable() {
    Wallet::OnCurrencyUpdated.Remove(this, &UIPermanentUpgradeItem::RefreshAffordable);
}

void UIPermanentUpgradeItem::BuyUpgrade() {
    if (!m_Upgrade || m_Upgrade->IsAtMaxLevel()) {
        return;
    }
    // Read before Upgrade, which moves NextBonus on to another level.
    float cost = m_Upgrade->NextBonus().m_Cost;
    if (Wallet::GetCurrency(Currency::COIN) < cost) {
        return; // not enough coins: the row stays as it is
    }
    Wallet::RemoveCurrency(Currency::COIN, cost);
    m_Upgrade->Upgrade();
    RefreshValues();
    OnPurchased.Raise(m_Upgrade);
}

} // namespace drenchwick
