#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

namespace drenchwick {

std::string UpgradeDataWeaponWaterHose::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                     const UpgradeItem& current) const {
    return ProjectileWeaponItem::DescribeNext(Level(), next, current, "Powerful Water Jet Weapon",
                                              "Projectile", "Projectiles");
}

} // namespace drenchwick
