#pragma once

#include "engine/resources/Template.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// A nitrogen pool: damages and slows the enemies in it for its duration, then sinks away.
class WeaponAOENitrogenBomb : public WeaponAOE {
public:
    UpgradeDataWeaponNitrogenBomb* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;
    float m_DescendSpeed = 1.0f; // units per second while sinking
    engine::Template m_SlowFX;   // attached to each slowed enemy

    float Damage() const;
    float SlowMultiplier() const;
    float SlowDuration() const;
    void ApplyScale();

    void MadeAhead() override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    float EffectDuration() const override;
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
    void EndEffect() override;

private:
    engine::Routine Sink();
};

} // namespace drenchwick
