/*
 * Turns the concrete weapon's base values and the bonus factors into live damage, range and
 * interval, and calls Shoot on a cooldown. Damage and interval are worked out anew on each call,
 * while the range reaches the collider only through UpdateRange, at start and on each upgrade of
 * the run's range bonus. A derived class that overrides Start or OnDestroy has to call these
 * versions too, or the subscriptions are missed or left behind.
 */
#include "game/weapons/WeaponBase.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/WeaponTarget.h"

namespace drenchwick {

float WeaponBase::Damage() const {
    return BaseDamage() * BonusFactor(m_DamageBonus, m_DamageBonusPermanent);
}
float WeaponBase::Range() const {
    return BaseRange() * BonusFactor(m_RangeBonus, m_RangeBonusPermanent);
}
float WeaponBase::AttackInterval() const {
    // Divides, so a speed bonus shortens the wait: a base of 2 with a factor of 1.25 gives 1.6.
    return BaseAttackInterval() / BonusFactor(m_AttackSpeedBonus, m_AttackSpeedBonusPermanent);
}

void WeaponBase::UpdateRange() {
    if (Collider) {
        Collider->SetRadius(Range());
    }
}

void WeaponBase::Inject(engine::DiContainer& container) {
    m_SpawnController = container.Resolve<SpawnController>();
}

void WeaponBase::Start() {
    Collider = GetComponent<engine::SphereCollider>();
    WeaponTarget = GetComponent<drenchwick::WeaponTarget>();
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &WeaponBase::DisableWeapon);
    }
    UpdateRange();
    if (m_RangeBonus) {
        m_RangeBonus->OnUpgraded.Add(this, &WeaponBase::UpdateRange);
    }
}

void WeaponBase::OnDestroy() {
    if (m_RangeBonus) {
        m_RangeBonus->OnUpgraded.Remove(this, &WeaponBase::UpdateRange);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Remove(this, &WeaponBase::DisableWeapon);
    }
}

void WeaponBase::Update() {
    if (!(m_GamePaused && m_GamePaused->Value())) {
        CounterAttackTime += Time().DeltaTime();
    }
    float interval = AttackInterval();
    // The negated test also stops a NaN interval, not only zero and negative ones.
    if (!(interval > 0.0f)) {
        return; // never fires
    }
    // Tested also while paused: only the counting stands still.
    if (CounterAttackTime >= interval &&
        ((WeaponTarget && WeaponTarget->HasAnyEnemyInRange()) || m_AlwaysFire)) {
        Shoot();
        // Starts again from zero instead of subtracting the interval, so time piled up while no
        // enemy was near yields one shot, not a burst.
        CounterAttackTime = 0.0f;
    }
}

void WeaponBase::DisableWeapon() {
    engine::Log::Info("Disabling Weapon " + GetGameObject().Name());
    GetGameObject().SetActive(false);
}

} // namespace drenchwick
