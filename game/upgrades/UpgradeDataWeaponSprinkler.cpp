/*
 * Gives the sprinkler's card one line, chosen by the first value that changes.
 */
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"

namespace drenchwick {

std::string_view UpgradeDataWeaponSprinkler::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                          const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Continuous damage clockwise";
    }
    // Checked first, so a level that changes both interval and damage is announced as attack speed
    // alone.
    if (next.m_AttackInterval != current.m_AttackInterval) {
        return "+Attack Speed";
    }
    if (next.m_Damage != current.m_Damage) {
        return "+Damage";
    }
    if (next.m_Range != current.m_Range) {
        return "+Range";
    }
    return {};
}

} // namespace drenchwick
