#pragma once

#include "game/upgrades/UpgradeData.h"

#include <string>
#include <string_view>

namespace drenchwick {

// One level of a weapon that fires a number of shots at an interval (the hose's jets, the
// laser eyes' beams).
struct ProjectileWeaponItem : UpgradeDataItem {
    int m_Projectiles = 0;
    float m_AttackInterval = 0.0f;
    float m_Damage = 0.0f;
    int Projectiles() const { return m_Projectiles; }
    float AttackInterval() const { return m_AttackInterval; }
    float Damage() const { return m_Damage; }

    // The card text of the step to `next`: the weapon itself at level 0, else what grows first
    // of the shot count, the attack speed and the damage. A text put together is written in `out`.
    static std::string_view DescribeNext(std::string& out, int level, const ProjectileWeaponItem& next,
                                         const ProjectileWeaponItem& current, const char* weapon,
                                         const char* shot, const char* shots);
};

} // namespace drenchwick
