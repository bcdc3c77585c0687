#pragma once

#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The damage along a laser beam.
class WeaponAOELaserEye : public WeaponAOE {
public:
    UpgradeDataWeaponLaserEye* m_WeaponUpgrade = nullptr;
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
