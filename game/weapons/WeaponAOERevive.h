#pragma once

#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The blast that hits the enemies around a revived player.
class WeaponAOERevive : public WeaponAOE {
public:
    float m_BaseReviveDamage = 10.0f;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;

    float Damage() const;

protected:
    float EffectDuration() const override { return 0.3f; }
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
};

} // namespace drenchwick
