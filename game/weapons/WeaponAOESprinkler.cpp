/*
 * Supplies the damage, tick interval and size of a spray that has no end of its own. Damage and
 * interval are worked out when asked for, so a new level counts from the next hit or the next
 * interval set. The size is instead pushed by upgrade events, always from the scale stored in
 * Awake.
 */
#include "game/weapons/WeaponAOESprinkler.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

float WeaponAOESprinkler::Damage() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Damage : 0.0f) *
           BonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

// Attack speed divides the interval: 0.6 seconds at a factor of 1.5 becomes 0.4.
float WeaponAOESprinkler::EffectRate() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_AttackInterval : 1.0f) /
           BonusFactor(m_AttackSpeedUpgrade, m_AttackSpeedBonusPermanent);
}

void WeaponAOESprinkler::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(Damage());
}

void WeaponAOESprinkler::ApplyScale() {
    // The level's range is a third multiplier whose excess over 1 adds to the other two.
    float level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Range : 1.0f;
    // The bonuses add up and don't multiply: permanent 1.2, level 1.5 and run 1.3 give 0.2 + 0.5 +
    // 1.3 = 2.0 times the original scale.
    GetTransform().SetLocalScale(m_OriginalScale * (PermanentValue(m_RangeUpgradePermanent) - 1.0f + level -
                                                    1.0f + RunValue(m_RangeUpgrade)));
}

void WeaponAOESprinkler::Awake() {
    WeaponAOE::Awake();
    // Must be taken before ApplyScale can run, so before joining the events; a scale read after it
    // would already hold the bonuses and compound them.
    m_OriginalScale = GetTransform().LocalScale();
    for (UpgradeDataBase* u : {static_cast<UpgradeDataBase*>(m_RangeUpgrade),
                               static_cast<UpgradeDataBase*>(m_RangeUpgradePermanent),
                               static_cast<UpgradeDataBase*>(m_WeaponUpgrade)}) {
        if (u) {
            u->OnUpgraded.Add(this, &WeaponAOESprinkler::ApplyScale);
        }
    }
}

void WeaponAOESprinkler::OnDestroy() {
    WeaponAOE::OnDestroy();
    for (UpgradeDataBase* u : {static_cast<UpgradeDataBase*>(m_RangeUpgrade),
                               static_cast<UpgradeDataBase*>(m_RangeUpgradePermanent),
                               static_cast<UpgradeDataBase*>(m_WeaponUpgrade)}) {
        if (u) {
            u->OnUpgraded.Remove(this, &WeaponAOESprinkler::ApplyScale);
        }
    }
}

void WeaponAOESprinkler::Start() {
    ApplyScale();
}

} // namespace drenchwick
