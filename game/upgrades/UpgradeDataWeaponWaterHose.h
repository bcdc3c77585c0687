#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

struct WeaponWaterHoseItem : UpgradeDataItem {
    int m_Projectiles = 0;
    float m_AttackInterval = 0.0f;
    float m_Damage = 0.0f;
    int Projectiles() const { return m_Projectiles; }
    float AttackInterval() const { return m_AttackInterval; }
    float Damage() const { return m_Damage; }
};

// The water hose: jets, interval and damage per level.
class UpgradeDataWeaponWaterHose : public UpgradeDataTemporary<WeaponWaterHoseItem> {
public:
    using UpgradeItem = WeaponWaterHoseItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    float m_Range = 5.0f;
    float Range() const { return m_Range; }

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    std::string GetNextLevelBonusDescription(const UpgradeItem& next,
                                             const UpgradeItem& current) const override;
};

} // namespace drenchwick
