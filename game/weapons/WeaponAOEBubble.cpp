/*
 * Deals the burst's damage and keeps its size in step with the upgrades. The base's routine and
 * tracker decide when ApplyEffect runs, and this code supplies the amount and the tick rate. The
 * size is worked out afresh on enabling, on Start and at each OnUpgraded of the three upgrades
 * joined in Awake.
 */
#include "game/weapons/WeaponAOEBubble.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

float WeaponAOEBubble::Damage() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Damage : 0.0f) *
           BonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

// Just past the 0.3 duration, so enemies are normally hit only as they are admitted. A tick comes
// only when one frame jumps the gap: from 0.29, a 0.03 step gives 0.32 and ticks once before the
// end.
float WeaponAOEBubble::EffectRate() const {
    return 0.31f;
}

void WeaponAOEBubble::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(Damage());
}

// Built from the upgrade and not read from the transform, so repeated ApplyScale calls don't
// compound.
engine::Vec3 WeaponAOEBubble::OriginalScale() const {
    return engine::Vec3(1.0f) * (m_WeaponUpgrade ? m_WeaponUpgrade->m_ExplosionArea : 1.0f);
}

void WeaponAOEBubble::ApplyScale() {
    GetTransform().SetLocalScale(OriginalScale() * BonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent));
}

void WeaponAOEBubble::MadeAhead() {
    AwaitUpgrades({m_RangeUpgrade, m_RangeUpgradePermanent, m_WeaponUpgrade});
}

void WeaponAOEBubble::Awake() {
    WeaponAOE::Awake();
    for (UpgradeDataBase* u : {static_cast<UpgradeDataBase*>(m_RangeUpgrade),
                               static_cast<UpgradeDataBase*>(m_RangeUpgradePermanent),
                               static_cast<UpgradeDataBase*>(m_WeaponUpgrade)}) {
        if (u) {
            u->OnUpgraded.Add(this, &WeaponAOEBubble::ApplyScale);
        }
    }
}

// Must name the same three upgrades as Awake, or an event would keep a callback to a destroyed
// burst.
void WeaponAOEBubble::OnDestroy() {
    WeaponAOE::OnDestroy();
    for (UpgradeDataBase* u : {static_cast<UpgradeDataBase*>(m_RangeUpgrade),
                               static_cast<UpgradeDataBase*>(m_RangeUpgradePermanent),
                               static_cast<UpgradeDataBase*>(m_WeaponUpgrade)}) {
        if (u) {
            u->OnUpgraded.Remove(this, &WeaponAOEBubble::ApplyScale);
        }
    }
}

void WeaponAOEBubble::OnEnable() {
    WeaponAOE::OnEnable();
    ApplyScale();
}

void WeaponAOEBubble::Start() {
    ApplyScale();
}

} // namespace drenchwick
