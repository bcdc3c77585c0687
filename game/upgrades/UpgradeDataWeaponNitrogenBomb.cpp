#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"

#include "engine/core/TextFormat.h"

namespace drenchwick {

std::string UpgradeDataWeaponNitrogenBomb::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                                        const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Slow enemies";
    }
    if (next.m_Bombs != current.m_Bombs) {
        int d = next.m_Bombs - current.m_Bombs;
        return d == 1 ? std::string("+1 Bomb") : engine::Format("{0} Bombs", d);
    }
    if (next.m_Cooldown != current.m_Cooldown) {
        return "-Cooldown";
    }
    if (next.m_Damage != current.m_Damage) {
        return "+Damage";
    }
    if (next.m_PoolDuration != current.m_PoolDuration) {
        return "+Pool duration";
    }
    if (next.m_SlowMultiplier != current.m_SlowMultiplier) {
        return "+Slow";
    }
    return {};
}

} // namespace drenchwick
