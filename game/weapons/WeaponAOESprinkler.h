/*
 * Declares an endless volume whose hits and size draw on separate upgrade pairs for attack speed,
 * damage and range. Each pair joins a run upgrade with a permanent one, and the weapon's level
 * feeds all three results.
 */
#pragma once

#include "engine/math/MathUtil.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The sprinkler's spray around the player: hits everything inside on its interval.
class WeaponAOESprinkler : public WeaponAOE {
public:
    UpgradeDataWeaponSprinkler* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_AttackSpeedUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;
    engine::Vec3 m_OriginalScale{1.0f}; // the local scale found on creation

    float Damage() const;
    // Multiplies m_OriginalScale, so it can be called again at any time after Awake without
    // growing the spray twice.
    void ApplyScale();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // 0 keeps the base's tick loop from ending by itself.
    float EffectDuration() const override { return 0.0f; }
    float EffectRate() const override;
    void ApplyEffect(EnemyBase* enemy) override;
};

} // namespace drenchwick
