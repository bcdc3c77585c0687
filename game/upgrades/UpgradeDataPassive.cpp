/*
 * Writes the card text of a passive upgrade from its values at two neighbouring levels.
 */
#include "game/upgrades/UpgradeDataPassive.h"

#include "engine/core/TextFormat.h"

namespace drenchwick {

std::string_view DescribePassiveStep(std::string& out, float current, float next, bool isPercentage,
                                     const std::string& unitSymbol) {
    float c = current;
    float n = next;
    // Multipliers become bonus percentages: 1.1 and 1.25 turn into 10 and 25, a step of 15.
    if (isPercentage) {
        c = (c - 1.0f) * 100.0f;
        n = (n - 1.0f) * 100.0f;
    }
    // Rounding first would distort the step: from 1.04 to 2.08 it shows 1, not the 1.1 left after
    // subtracting a rounded 1.0.
    float step = n - c; // taken before c is rounded
    double shownCurrent = engine::RoundHalfEven(static_cast<double>(c), 1);
    double shownStep = engine::RoundHalfEven(static_cast<double>(step), 1);
    engine::FormatInto(out, "{0}{1} + {2}{3}", shownCurrent, unitSymbol, shownStep, unitSymbol);
    return out;
}

std::string_view UpgradeDataPassive::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                  const UpgradeItem& current) const {
    return DescribePassiveStep(m_Description, current.m_Value, next.m_Value, m_IsPercentage, m_UnitSymbol);
}

} // namespace drenchwick
