/*
 * Defines the tsunami's two values per level and the upgrade that describes the step between
 * levels.
 */
#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

// Higher damage and a lower cooldown count as gains when the card text is chosen.
struct WeaponTsunamiItem : UpgradeDataItem {
    float m_Damage = 0.0f;
    float m_Cooldown = 0.0f;
    float Damage() const { return m_Damage; }
    float Cooldown() const { return m_Cooldown; }
};

// The tsunami: wave damage and cooldown per level.
class UpgradeDataWeaponTsunami : public UpgradeDataTemporary<WeaponTsunamiItem> {
public:
    using UpgradeItem = WeaponTsunamiItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // Gives an empty text above level 0 if neither value improves.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
