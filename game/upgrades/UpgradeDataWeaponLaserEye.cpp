#include "game/upgrades/UpgradeDataWeaponLaserEye.h"

#include "engine/core/TextFormat.h"

namespace drenchwick {

std::string UpgradeDataWeaponLaserEye::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                    const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Powerful Laser Eyes";
    }
    if (next.m_Projectiles != current.m_Projectiles) {
        int d = next.m_Projectiles - current.m_Projectiles;
        return d == 1 ? std::string("+1 Laser") : engine::Format("+{0} Lasers", d);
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
