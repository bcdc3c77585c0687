/*
 * Hits enemies as the tracker admits them, since the first tick is due only after 999 seconds.
 */
#include "game/weapons/WeaponAOETsunami.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

// The two bonuses multiply here: 1.5 and 1.2 make 1.8 times the level's damage.
float WeaponAOETsunami::WaveDamage() const {
    return (m_Upgrade ? m_Upgrade->CurrentBonus().m_Damage : 0.0f) * RunValue(m_DamageBonus) *
           PermanentValue(m_DamageBonusPermanent);
}

float WeaponAOETsunami::EffectRate() const {
    return 999.0f;
}

void WeaponAOETsunami::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(WaveDamage());
}

} // namespace drenchwick
