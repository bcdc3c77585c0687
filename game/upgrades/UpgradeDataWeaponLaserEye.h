/*
 * Ties the laser eyes to the projectile weapons' shared level entry and adds a card text and a
 * range.
 */
#pragma once

#include "game/upgrades/ProjectileWeaponItem.h"
#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

using WeaponLaserEyeItem = ProjectileWeaponItem;

// The laser eyes: beams, interval and damage per level.
class UpgradeDataWeaponLaserEye : public UpgradeDataTemporary<WeaponLaserEyeItem> {
public:
    using UpgradeItem = WeaponLaserEyeItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    // One range for all levels, as it is not part of the table entry.
    float m_Range = 6.0f;
    float Range() const { return m_Range; }

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // Called with the entries of the next and the current level, in that order.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
