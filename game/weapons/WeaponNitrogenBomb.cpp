/*
 * Throws a volley of pooled bombs at random ground spots, handing each one's flight to its
 * WeaponProjectileParabola. The base class calls Shoot on the cooldown, and the upgrade event
 * calls it directly, without the tests for cooldown, pause or an enemy in range.
 */
#include "game/weapons/WeaponNitrogenBomb.h"

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/WeaponFan.h"
#include "game/weapons/WeaponProjectileParabola.h"

#include <algorithm>

namespace drenchwick {

int WeaponNitrogenBomb::Projectiles() const {
    return WeaponFan::Projectiles(m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Bombs : 1,
                                  m_ProjectilesUpgradePermanent);
}

float WeaponNitrogenBomb::BaseAttackInterval() const {
    // With no upgrade set the interval is 0, which the base Update treats as never firing.
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Cooldown : 0.0f;
}

float WeaponNitrogenBomb::BaseRange() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->m_Range : 0.0f;
}

void WeaponNitrogenBomb::Start() {
    WeaponBase::Start();
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Add(this, &WeaponNitrogenBomb::Shoot);
    }
}

void WeaponNitrogenBomb::OnDestroy() {
    WeaponBase::OnDestroy();
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &WeaponNitrogenBomb::Shoot);
    }
}

void WeaponNitrogenBomb::Shoot() {
    const engine::Vec3 own = GetTransform().Position();
    const engine::Vec3 start = m_ShootPlace ? m_ShootPlace->Position() : own;
    for (int i = 0; i < Projectiles(); ++i) { // re-read before each bomb
        engine::GameObject* bomb = ObjectPoolingSystem::Get(m_ShootTemplate);
        if (!bomb) {
            break;
        }
        // The launch position must be set before the flight starts below, because the flight takes
        // its starting point from the transform.
        bomb->GetTransform().SetPosition(start);
        // The smaller of range and limit wins: a range of 5 with a limit of 3 throws within 3.
        const float r = std::clamp(Range(), 0.0f, m_MaxThrowingRange);
        // Only x and z of a point in the ball: spots gather toward the centre.
        const engine::Vec3 p = Rng().InsideUnitSphere();
        const engine::Vec3 spot(own.x + p.x * r, 0.0f, own.z + p.z * r);
        const engine::Vec3 look = engine::NormalizeOrZero(spot - own);
        // A spot exactly at the weapon's position gives no direction, so the bomb keeps its
        // rotation.
        if (engine::SqrLength(look) > 0.0f) {
            bomb->GetTransform().SetRotation(engine::LookRotation(look, engine::Vec3(0.0f, 1.0f, 0.0f)));
        }
        if (auto* flight = bomb->GetComponent<WeaponProjectileParabola>()) {
            flight->Set(Damage(), spot, m_AoE);
        }
    }
    // The base class resets the counter after its own call; this reset makes a volley from an
    // upgrade restart the cooldown too.
    CounterAttackTime = 0.0f;
}

} // namespace drenchwick
