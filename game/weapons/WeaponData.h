#pragma once

#include "engine/resources/DataAsset.h"
#include "engine/resources/Template.h"

namespace drenchwick {

// A tuning record for a projectile weapon. No weapon reads it: they take their values from
// their upgrade level tables.
class WeaponData : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    int m_Projectiles = 1;
    float m_Range = 5.0f;
    float m_AttackSpeed = 1.0f;
    float m_Damage = 1.0f;
    float m_ProjectileSpeed = 10.0f;
    engine::Template m_ShootTemplate;
    engine::Template m_MuzzleParticle;

    int Projectiles() const { return m_Projectiles; }
    float Range() const { return m_Range; }
    float AttackSpeed() const { return m_AttackSpeed; }
    float Damage() const { return m_Damage; }
    float ProjectileSpeed() const { return m_ProjectileSpeed; }
    const engine::Template& ShootTemplate() const { return m_ShootTemplate; }
    const engine::Template& MuzzleParticle() const { return m_MuzzleParticle; }
};

} // namespace drenchwick
