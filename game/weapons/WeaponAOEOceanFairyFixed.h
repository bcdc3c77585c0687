#pragma once

#include "engine/resources/Template.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// A fairy's strike on its enemy.
class WeaponAOEOceanFairyFixed : public WeaponAOE {
public:
    UpgradeDataWeaponOceanFairyFixed* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    engine::Template m_DamageFX; // pooled effect placed at the volume per enemy hit
    int m_DamageFXWarm = 0;      // effects parked when the strike is made, for crowds

    float Damage() const;

    void Awake() override;

protected:
    float EffectDuration() const override { return 0.3f; }
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
};

} // namespace drenchwick
