#pragma once

#include "game/enemies/EnemyBase.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The damage of one shot (a jet of water, a laser beam): the enemies inside are hit on the
// weapon's interval, scaled by the attack speed and damage bonuses.
template <class WeaponUpgrade> class WeaponAOEProjectile : public WeaponAOE {
public:
    WeaponUpgrade* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_AttackSpeedUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPassive* m_DamageUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;

    float Damage() const {
        return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Damage : 0.0f) *
               BonusFactor(m_DamageUpgrade, m_DamageUpgradePermanent);
    }

protected:
    float EffectDuration() const override { return 0.0f; }
    float EffectRate() const override {
        return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_AttackInterval : 1.0f) /
               BonusFactor(m_AttackSpeedUpgrade, m_AttackSpeedBonusPermanent);
    }
    void ApplyEffect(EnemyBase* enemy) override { enemy->TakeDamage(Damage()); }
};

} // namespace drenchwick
