#include "game/upgrades/UpgradeDataPassive.h"

#include "engine/core/TextFormat.h"

namespace drenchwick {

std::string DescribePassiveStep(float current, float next, bool isPercentage, const std::string& unitSymbol) {
    float c = current;
    float n = next;
    if (isPercentage) {
        c = (c - 1.0f) * 100.0f;
        n = (n - 1.0f) * 100.0f;
    }
    float step = n - c; // taken before c is rounded
    double shownCurrent = engine::RoundHalfEven(static_cast<double>(c), 1);
    double shownStep = engine::RoundHalfEven(static_cast<double>(step), 1);
    return engine::Format("{0}{1} + {2}{3}", shownCurrent, unitSymbol, shownStep, unitSymbol);
}

std::string UpgradeDataPassive::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                             const UpgradeItem& current) const {
    return DescribePassiveStep(current.m_Value, next.m_Value, m_IsPercentage, m_UnitSymbol);
}

} // namespace drenchwick
