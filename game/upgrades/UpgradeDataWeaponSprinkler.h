/*
 * Defines the sprinkler's level entry and the upgrade that words its next step.
 */
#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

// Range is in the entry here, so the reach can grow with the level.
struct WeaponSprinklerItem : UpgradeDataItem {
    float m_AttackInterval = 0.0f;
    float m_Damage = 0.0f;
    float m_Range = 0.0f;
    float AttackInterval() const { return m_AttackInterval; }
    float Damage() const { return m_Damage; }
    float Range() const { return m_Range; }
};

// The sprinkler: interval, damage and reach per level.
class UpgradeDataWeaponSprinkler : public UpgradeDataTemporary<WeaponSprinklerItem> {
public:
    using UpgradeItem = WeaponSprinklerItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // Returns an empty text when two neighbouring entries are equal, except at level 0.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
