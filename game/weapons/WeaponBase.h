#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SphereCollider;
}

namespace drenchwick {

class BoolVariable;
class SpawnController;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class WeaponTarget;

// A weapon that fires on a cooldown: damage, range and interval in force come from the
// concrete weapon's base values and the combined run and permanent bonuses; it counts time
// while the game runs and fires when the interval has passed and an enemy is in range.
// It switches off for good when the stage's reward chest begins to appear.
class WeaponBase : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::Transform* m_ShootPlace = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    bool m_AlwaysFire = false;
    UpgradeDataPassive* m_AttackSpeedBonus = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPassive* m_RangeBonus = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_DamageBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_RangeBonusPermanent = nullptr;

    // [SECTION] Injected
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] State
    float CounterAttackTime = 0.0f;
    engine::SphereCollider* Collider = nullptr;
    drenchwick::WeaponTarget* WeaponTarget = nullptr;

    engine::Transform* ShootPlace() const { return m_ShootPlace; }
    float Damage() const;
    float Range() const;
    float AttackInterval() const;
    void UpdateRange();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual float BaseDamage() const = 0;
    virtual float BaseAttackInterval() const = 0;
    virtual float BaseRange() const = 0;
    virtual void DisableWeapon();
    virtual void Shoot() = 0;
};

} // namespace drenchwick
