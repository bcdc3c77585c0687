/*
 * Defines what the companion fairies gain per level and the upgrade that describes each step.
 */
#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

// Each of these fields is compared for the card text, the count of fairies first and the attack
// time last.
struct WeaponOceanFairyFixedItem : UpgradeDataItem {
    int m_Fairies = 0;
    float m_DamageInterval = 0.0f;
    float m_Damage = 0.0f;
    float m_Cooldown = 0.0f;
    float m_TimeAttacking = 0.0f;
    int Fairies() const { return m_Fairies; }
    float DamageInterval() const { return m_DamageInterval; }
    float Damage() const { return m_Damage; }
    float Cooldown() const { return m_Cooldown; }
    float TimeAttacking() const { return m_TimeAttacking; }
};

// The companion fairies: how many, how often and how hard they strike, per level.
class UpgradeDataWeaponOceanFairyFixed : public UpgradeDataTemporary<WeaponOceanFairyFixedItem> {
public:
    using UpgradeItem = WeaponOceanFairyFixedItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // Relies on Level() as well as the two entries, because level 0 gets an introduction instead
    // of a comparison.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
