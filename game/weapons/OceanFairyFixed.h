#pragma once

#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "game/utils/PoolableComponent.h"

namespace drenchwick {

class BoolVariable;
class EnemyBase;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponOceanFairyFixed;
class WeaponOceanFairyFixed;

// One companion fairy: it rests at its point of the ring around the player until its
// cooldown has passed, then chases an enemy no other fairy is chasing and strikes it
// whenever it is close, until its attacking time runs out or the enemy dies.
class OceanFairyFixed : public PoolableComponent {
public:
    static constexpr float c_StrikeDistance = 1.0f; // flat distance within which it strikes
    static constexpr float c_SmoothTime = 0.2f;     // seconds of the flight's smoothing
    static constexpr float c_TurnFactor = 0.3f;     // share of the turn toward its goal per frame
    static constexpr float c_MinAttackInterval = 0.1f;
    static constexpr int c_StrikesWarm = 2; // strikes parked per fairy: its last one may still be out

    // [SECTION] Designer-set
    BoolVariable* m_GamePaused = nullptr;
    engine::Template m_FairyAttack; // the strike volume, dropped on the enemy
    engine::Template m_AttackFX;    // shown at the fairy when it strikes
    float m_MinCooldown = 1.0f;     // below this cooldown it retargets at once when its enemy dies
    UpgradeDataWeaponOceanFairyFixed* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_AttackSpeedBonus = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr; // read by the strike volume's template
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_DamageBonusPermanent = nullptr; // as above

    // [SECTION] State
    WeaponOceanFairyFixed* m_Weapon = nullptr;
    engine::Vec3 m_PlayerOffset{0.0f}; // its resting offset from the weapon
    float m_CounterAttackTime = 0.0f;  // seconds until the next strike is allowed
    float m_CounterCooldown = 0.0f;    // seconds of rest left before it asks for a target
    engine::Vec3 m_VelocityReference{0.0f};
    float StartAttackTime = 0.0f; // scene time when the current chase began

    EnemyBase* Target() const { return m_Target; }
    float BaseAttackSpeed() const;
    float AttackInterval() const;
    float Cooldown() const;
    engine::Vec3 RestingPosition() const;

    void Setup(WeaponOceanFairyFixed* owner, const engine::Vec3& restingPlaceOffset);
    void RequestTarget();
    void SetTarget(EnemyBase* enemy);
    void FollowTarget(const engine::Vec3& targetPoint);
    void TryToShoot();
    void HandleTargetDied(EnemyBase* enemy);

    // [SECTION] Lifecycle
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Paused() const;
    void LetGo(); // drops the target and its death subscription

    EnemyBase* m_Target = nullptr;
};

} // namespace drenchwick
