/*
 * Holds the nitrogen bomb's values in two groups: those that vary by level, in the table entry,
 * and those fixed for the whole upgrade.
 */
#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

// A field added here needs its own comparison in GetNextLevelBonusDescription, or a level that
// changes it alone gets an empty card text.
struct WeaponNitrogenBombItem : UpgradeDataItem {
    int m_Bombs = 0;
    float m_Cooldown = 0.0f;
    float m_Damage = 0.0f;
    float m_PoolDuration = 0.0f;
    float m_SlowMultiplier = 0.0f;
    int Bombs() const { return m_Bombs; }
    float Cooldown() const { return m_Cooldown; }
    float Damage() const { return m_Damage; }
    float PoolDuration() const { return m_PoolDuration; }
    float SlowMultiplier() const { return m_SlowMultiplier; }
};

// The nitrogen bomb: volley size, cooldown and the pool each bomb leaves, per level.
class UpgradeDataWeaponNitrogenBomb : public UpgradeDataTemporary<WeaponNitrogenBombItem> {
public:
    using UpgradeItem = WeaponNitrogenBombItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    // These three apply at every level; a change of level does not touch them.
    float m_DamageInterval = 0.25f;
    float m_SlowEffectDuration = 2.0f;
    float m_Range = 3.0f;
    float DamageInterval() const { return m_DamageInterval; }
    float SlowEffectDuration() const { return m_SlowEffectDuration; }
    float Range() const { return m_Range; }

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // Runs below the top level when reached through the overload without parameters, so next is
    // then a real further entry.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
