/*
 * Picks the shield's card text from the first value that differs between two levels.
 */
#include "game/upgrades/UpgradeDataWeaponBubble.h"

namespace drenchwick {

std::string_view UpgradeDataWeaponBubble::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                       const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Add shield";
    }
    // The order of the checks is the priority: if HP and cooldown both change, the card mentions
    // HP alone.
    if (next.m_HP != current.m_HP) {
        return "+HP";
    }
    if (next.m_Cooldown != current.m_Cooldown) {
        return "-Cooldown";
    }
    if (next.m_Damage != current.m_Damage) {
        return "+Damage";
    }
    return {};
}

} // namespace drenchwick
