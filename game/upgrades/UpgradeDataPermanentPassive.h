#pragma once

#include "game/upgrades/UpgradeDataPermanent.h"

namespace drenchwick {

struct PermanentPassiveUpgradeItem : UpgradeDataItem {
    float m_Value = 1.0f; // a multiplier where 1 means no bonus (or a count or amount)
    float m_Cost = 0.0f;  // the coins to pay to reach this level
    float Value() const { return m_Value; }
    float Cost() const { return m_Cost; }
};

// A bought stat boost (the shop formats its own texts).
class UpgradeDataPermanentPassive : public UpgradeDataPermanent<PermanentPassiveUpgradeItem> {
public:
    using UpgradeItem = PermanentPassiveUpgradeItem;
    using UpgradeDataPermanent::UpgradeDataPermanent;

    std::string m_UnitSymbol;
    bool m_IsPercentage = false;
};

} // namespace drenchwick
