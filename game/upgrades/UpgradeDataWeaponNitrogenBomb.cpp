/*
 * Chooses the nitrogen bomb's card text: an introduction at level 0, then the first changed value
 * in a fixed order.
 */
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"

#include "engine/core/TextFormat.h"

namespace drenchwick {

std::string_view
UpgradeDataWeaponNitrogenBomb::GetNextLevelBonusDescription(const UpgradeItem& next,
                                                            const UpgradeItem& current) const {
    if (Level() == 0) {
        return "Slow enemies";
    }
    if (next.m_Bombs != current.m_Bombs) {
        // The card shows the step, not the new total: going from 1 bomb to 3 makes d 2 and the
        // text "2 Bombs".
        int d = next.m_Bombs - current.m_Bombs;
        if (d == 1) {
            return "+1 Bomb";
        }
        engine::FormatInto(m_Description, "{0} Bombs", d);
        // This view points into m_Description, which the next built text overwrites.
        return m_Description;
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
