#include "game/upgrades/UpgradeDataWeaponLaserEye.h"

namespace drenchwick {

std::string UpgradeDataWeaponLaserEye::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                    const UpgradeItem& current) const {
    return ProjectileWeaponItem::DescribeNext(Level(), next, current, "Powerful Laser Eyes", "Laser",
                                              "Lasers");
}

} // namespace drenchwick
