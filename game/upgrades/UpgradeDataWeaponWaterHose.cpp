/*
 * Supplies the water hose's wording to the card text code shared by projectile weapons.
 */
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

namespace drenchwick {

std::string_view UpgradeDataWeaponWaterHose::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                          const UpgradeItem& current) const {
    // The last two texts are the singular and plural names of one shot.
    return ProjectileWeaponItem::DescribeNext(m_Description, Level(), next, current,
                                              "Powerful Water Jet Weapon", "Projectile", "Projectiles");
}

} // namespace drenchwick
