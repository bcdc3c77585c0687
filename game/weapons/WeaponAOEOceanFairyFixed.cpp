#include "game/weapons/WeaponAOEOceanFairyFixed.h"

#include "engine/app/Application.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/BonusFactor.h"

namespace drenchwick {

float WeaponAOEOceanFairyFixed::Damage() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Damage : 0.0f) *
           BonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

float WeaponAOEOceanFairyFixed::EffectRate() const {
    return 0.31f;
}

void WeaponAOEOceanFairyFixed::Awake() {
    WeaponAOE::Awake();
    // A strike into a crowd shows an effect per enemy hit; making them here keeps a fight
    // from growing the pool frame after frame.
    if (m_DamageFX && m_DamageFXWarm > 0) {
        engine::Application& app = m_DamageFX.Entry()->store->App();
        const engine::Template fx = m_DamageFX;
        ObjectPoolingSystem::Warm(fx, m_DamageFXWarm, [&app, fx]() { return app.Instantiate(fx); });
    }
}

void WeaponAOEOceanFairyFixed::ApplyEffect(EnemyBase* enemy) {
    enemy->TakeDamage(Damage());
    if (m_DamageFX) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_DamageFX)) {
            fx->GetTransform().SetPosition(GetTransform().Position());
        }
    }
}

} // namespace drenchwick
