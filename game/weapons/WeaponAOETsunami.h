#pragma once

#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The tsunami wave: hits each enemy once as the growing wave reaches it.
class WeaponAOETsunami : public WeaponAOE {
public:
    UpgradeDataWeaponTsunami* m_Upgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageBonusPermanent = nullptr;

    float WaveDamage() const;

protected:
    float EffectDuration() const override { return 999.0f; }
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
};

} // namespace drenchwick
