/*
 * Runs a pool that hurts and slows the enemies in it, then lowers it out of sight. The base's
 * routine ticks ApplyEffect until the duration is over, then calls EndEffect, which here starts
 * Sink instead of returning to the pool at once. Sink makes that return when it is done. The size
 * follows three upgrades through their events.
 */
#include "game/weapons/WeaponAOENitrogenBomb.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyMovementBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

float WeaponAOENitrogenBomb::Damage() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Damage : 0.0f) *
           BonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}
float WeaponAOENitrogenBomb::SlowMultiplier() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_SlowMultiplier : 1.0f;
}
float WeaponAOENitrogenBomb::SlowDuration() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->m_SlowEffectDuration : 0.0f;
}
// Read once as the routine starts, so a level gained meanwhile doesn't lengthen a pool already
// down. The fallback is 1 because 0 would mean endless.
float WeaponAOENitrogenBomb::EffectDuration() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_PoolDuration : 1.0f;
}
float WeaponAOENitrogenBomb::EffectRate() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->m_DamageInterval : 1.0f;
}

void WeaponAOENitrogenBomb::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(Damage());
    auto* movement = enemy->GetComponent<EnemyMovementBase>();
    // A slow still running is left alone, neither stacked nor renewed; the first hit after it ends
    // applies a new one. An enemy with no movement component takes the damage only.
    if (movement && !movement->IsSlowed()) {
        movement->ApplySpeedMultiplier(SlowMultiplier(), SlowDuration(), m_SlowFX, nullptr);
    }
}

void WeaponAOENitrogenBomb::ApplyScale() {
    float f = BonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent);
    float r = m_WeaponUpgrade ? m_WeaponUpgrade->m_Range : 1.0f;
    GetTransform().SetLocalScale(engine::Vec3(r * f, 0.3f * f, r * f)); // a flat disc
}

void WeaponAOENitrogenBomb::MadeAhead() {
    AwaitUpgrades({m_RangeUpgrade, m_RangeUpgradePermanent, m_WeaponUpgrade});
}

void WeaponAOENitrogenBomb::Awake() {
    WeaponAOE::Awake();
    ApplyScale();
    for (UpgradeDataBase* u : {static_cast<UpgradeDataBase*>(m_RangeUpgrade),
                               static_cast<UpgradeDataBase*>(m_RangeUpgradePermanent),
                               static_cast<UpgradeDataBase*>(m_WeaponUpgrade)}) {
        if (u) {
            u->OnUpgraded.Add(this, &WeaponAOENitrogenBomb::ApplyScale);
        }
    }
}

void WeaponAOENitrogenBomb::OnDestroy() {
    WeaponAOE::OnDestroy();
    for (UpgradeDataBase* u : {static_cast<UpgradeDataBase*>(m_RangeUpgrade),
                               static_cast<UpgradeDataBase*>(m_RangeUpgradePermanent),
                               static_cast<UpgradeDataBase*>(m_WeaponUpgrade)}) {
        if (u) {
            u->OnUpgraded.Remove(this, &WeaponAOENitrogenBomb::ApplyScale);
        }
    }
}

void WeaponAOENitrogenBomb::OnEnable() {
    // The routine waits for the end of the frame before it reads anything, so the scale set next
    // is in place before the first tick.
    WeaponAOE::OnEnable();
    ApplyScale();
}

void WeaponAOENitrogenBomb::Start() {
    ApplyScale();
}

void WeaponAOENitrogenBomb::EndEffect() {
    StartRoutine(Sink());
}

engine::Routine WeaponAOENitrogenBomb::Sink() {
    // Sinks on frame time: the tick loop is over, but the tracker still admits enemies.
    float counter = 0.0f;
    // Time is added before the move, so the last frame counts in full: at speed 1 and 0.3 a frame,
    // four frames sink it 1.2 units.
    while (counter < 1.0f) {
        float dt = Time().DeltaTime();
        counter += dt;
        GetTransform().SetPosition(GetTransform().Position() - GetTransform().Up() * (m_DescendSpeed * dt));
        co_await engine::NextFrame{};
    }
    ReturnToPool();
}

} // namespace drenchwick
