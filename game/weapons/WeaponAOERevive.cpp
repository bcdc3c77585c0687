/*
 * Turns a fixed base damage, not a weapon level's, into the blast's hits: 10 with a factor of 1.5
 * deals 15. The base class decides when they land.
 */
#include "game/weapons/WeaponAOERevive.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

float WeaponAOERevive::Damage() const {
    return m_BaseReviveDamage * BonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

// Longer than the 0.3 duration, so a tick needs a frame that steps over both.
float WeaponAOERevive::EffectRate() const {
    return 0.31f;
}

void WeaponAOERevive::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(Damage());
}

} // namespace drenchwick
