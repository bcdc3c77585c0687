#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

struct PassiveUpgradeItem : UpgradeDataItem {
    float m_Value = 1.0f; // a multiplier where 1 means no bonus (or an amount, for regeneration)
    float Value() const { return m_Value; }
};

// A run stat boost: movement, life, regeneration, experience, coins, damage, attack speed, range.
class UpgradeDataPassive : public UpgradeDataTemporary<PassiveUpgradeItem> {
public:
    using UpgradeItem = PassiveUpgradeItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    std::string m_UnitSymbol;
    bool m_IsPercentage = false;

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

// "{0}{1} + {2}{3}": the current value and the step to the next, rounded to a tenth, written
// into `out`.
std::string_view DescribePassiveStep(std::string& out, float current, float next, bool isPercentage,
                                     const std::string& unitSymbol);

} // namespace drenchwick
