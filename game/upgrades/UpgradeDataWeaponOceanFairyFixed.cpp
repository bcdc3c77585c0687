/*
 * Selects the fairies' card text by comparing two level entries, stopping at the first difference.
 */
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"

namespace drenchwick {

std::string_view
UpgradeDataWeaponOceanFairyFixed::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                               const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Companion";
    }
    if (next.m_Fairies != current.m_Fairies) {
        return "+Fairy";
    }
    // The test is for any difference, while the label speaks of a gain: the table should shorten
    // the interval from level to level for the text to hold.
    if (next.m_DamageInterval != current.m_DamageInterval) {
        return "+Attack Speed";
    }
    if (next.m_Damage != current.m_Damage) {
        return "+Damage";
    }
    if (next.m_Cooldown != current.m_Cooldown) {
        return "-Cooldown";
    }
    if (next.m_TimeAttacking != current.m_TimeAttacking) {
        return "+Time Attacking";
    }
    return {};
}

} // namespace drenchwick
