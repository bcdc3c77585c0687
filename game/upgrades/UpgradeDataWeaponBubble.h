/*
 * Defines the bubble's level table entry and the upgrade that turns two neighbouring entries into
 * a card text.
 */
#pragma once

#include "game/upgrades/UpgradeDataTemporary.h"

namespace drenchwick {

// The zero defaults are also what CurrentBonus returns when the table is empty.
struct WeaponBubbleItem : UpgradeDataItem {
    float m_HP = 0.0f;
    float m_Cooldown = 0.0f;
    float m_Damage = 0.0f;
    float HP() const { return m_HP; }
    float Cooldown() const { return m_Cooldown; }
    float Damage() const { return m_Damage; }
};

// The protective bubble: its strength, recharge and burst damage per level.
class UpgradeDataWeaponBubble : public UpgradeDataTemporary<WeaponBubbleItem> {
public:
    using UpgradeItem = WeaponBubbleItem;
    using UpgradeDataTemporary::UpgradeDataTemporary;

    // Sits outside the table, so levelling up leaves it unchanged.
    float m_ExplosionArea = 1.0f;
    float ExplosionArea() const { return m_ExplosionArea; }

    using UpgradeDataTemporary::GetNextLevelBonusDescription;
    // Reached through the overload without parameters, which handles the top level first.
    std::string_view GetNextLevelBonusDescription(const UpgradeItem& next,
                                                  const UpgradeItem& current) const override;
};

} // namespace drenchwick
