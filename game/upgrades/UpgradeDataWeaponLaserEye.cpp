/*
 * Supplies the laser's wording to the card text code shared by projectile weapons.
 */
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"

namespace drenchwick {

std::string_view UpgradeDataWeaponLaserEye::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                         const UpgradeItem& current) const {
    // m_Description belongs to the upgrade, so text built there outlives this call.
    return ProjectileWeaponItem::DescribeNext(m_Description, Level(), next, current, "Powerful Laser Eyes",
                                              "Laser", "Lasers");
}

} // namespace drenchwick
