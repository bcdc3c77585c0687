/*
 * Joins a run bonus and a permanent one into a single multiplier.
 */
#include "game/weapons/BonusFactor.h"

#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace drenchwick {

float RunValue(const UpgradeDataPassive* run) {
    return run ? run->CurrentBonus().m_Value : 1.0f;
}
float PermanentValue(const UpgradeDataPermanentPassive* permanent) {
    return permanent ? permanent->CurrentBonus().m_Value : 1.0f;
}
float BonusFactor(const UpgradeDataPassive* run, const UpgradeDataPermanentPassive* permanent) {
    // Both values include the base 1, so one is taken off: two missing upgrades give 1.
    return RunValue(run) + PermanentValue(permanent) - 1.0f;
}

} // namespace drenchwick
