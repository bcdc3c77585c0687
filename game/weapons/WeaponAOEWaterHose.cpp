/*
 * Gives the base's tick loop the hose's damage and interval, both read from the current level and
 * bonuses at each use.
 */
#include "game/weapons/WeaponAOEWaterHose.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

float WeaponAOEWaterHose::Damage() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Damage : 0.0f) *
           BonusFactor(m_DamageUpgrade, m_DamageUpgradePermanent);
}

// A higher attack speed shortens the wait: 0.5 seconds at a factor of 1.25 becomes 0.4.
float WeaponAOEWaterHose::EffectRate() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_AttackInterval : 1.0f) /
           BonusFactor(m_AttackSpeedUpgrade, m_AttackSpeedBonusPermanent);
}

void WeaponAOEWaterHose::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(Damage());
}

} // namespace drenchwick
