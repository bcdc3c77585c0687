/*
 * Picks the card text for a weapon's next level by testing shots, then interval, then damage, and
 * naming the first that differs.
 */
#include "game/upgrades/ProjectileWeaponItem.h"

#include "engine/core/TextFormat.h"

namespace drenchwick {

std::string_view ProjectileWeaponItem::DescribeNext(std::string& out, int level,
                                                    const ProjectileWeaponItem& next,
                                                    const ProjectileWeaponItem& current, const char* weapon,
                                                    const char* shot, const char* shots) {
    if (level == 0) {
        return weapon;
    }
    if (next.m_Projectiles != current.m_Projectiles) {
        int d = next.m_Projectiles - current.m_Projectiles;
        if (d == 1) {
            out.assign("+1 ");
            out.append(shot);
        } else {
            // From 1 shot to 3, d is 2 and the text is "+2 " followed by shots.
            engine::FormatInto(out, "+{0} {1}", d, shots);
        }
        // The view points into out, so it lasts as long as out stays unchanged.
        return out;
    }
    if (next.m_AttackInterval != current.m_AttackInterval) {
        return "+Attack Speed";
    }
    if (next.m_Damage != current.m_Damage) {
        return "+Damage";
    }
    return {};
}

} // namespace drenchwick
