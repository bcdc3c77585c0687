/*
 * Declares a short-lived volume that takes its size and damage from upgrades, while the base class
 * runs its timing. The upgrade pointers may be null: the code then falls back to no damage or to a
 * scale of 1 before bonuses.
 */
#pragma once

#include "engine/math/MathUtil.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The bubble's burst: hits what is around the shield when it breaks.
class WeaponAOEBubble : public WeaponAOE {
public:
    UpgradeDataWeaponBubble* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;

    engine::Vec3 OriginalScale() const;
    void ApplyScale();
    void MadeAhead() override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    float Damage() const;

protected:
    // Not 0, which the base's routine would take as endless.
    float EffectDuration() const override { return 0.3f; }
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
};

} // namespace drenchwick
