#pragma once

#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The hose's water: hits the enemies in the hose's reach on the hose's interval.
class WeaponAOEWaterHose : public WeaponAOE {
public:
    UpgradeDataWeaponWaterHose* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_AttackSpeedUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPassive* m_DamageUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;

    float Damage() const;

protected:
    float EffectDuration() const override { return 0.0f; }
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
};

} // namespace drenchwick
