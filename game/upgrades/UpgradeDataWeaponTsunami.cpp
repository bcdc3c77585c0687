/*
 * Words the tsunami's next level, looking only for improvements.
 */
#include "game/upgrades/UpgradeDataWeaponTsunami.h"

namespace drenchwick {

std::string_view UpgradeDataWeaponTsunami::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                        const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Earthquake";
    }
    // A strict comparison: damage that falls is passed over and the cooldown is checked next.
    if (next.m_Damage > current.m_Damage) {
        return "+Damage";
    }
    if (next.m_Cooldown < current.m_Cooldown) {
        return "-Cooldown";
    }
    return {};
}

} // namespace drenchwick
