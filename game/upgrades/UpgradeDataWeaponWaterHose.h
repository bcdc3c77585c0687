/*
 * Builds the water hose on the projectile weapons' shared level entry, adding its own card text
 * and range.
 */
#pragma once

#include "game/upgrades/ProjectileWeaponItem.h"
#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

using WeaponWaterHoseItem = ProjectileWeaponItem;

// The water hose: jets, interval and damage per level.
class UpgradeDataWeaponWaterHose : public UpgradeDataTemporary<WeaponWaterHoseItem> {
public:
    using UpgradeItem = WeaponWaterHoseItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    // Kept on the upgrade and not in the table, so every level has the same range.
    float m_Range = 5.0f;
    float Range() const { return m_Range; }

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // The returned view should be used before the next text is asked for.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
