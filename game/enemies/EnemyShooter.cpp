#include "game/enemies/EnemyShooter.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/TemplateFactory.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

void EnemyShooter::Inject(engine::DiContainer& container) {
    EnemyBase::Inject(container);
    m_Factory = container.TryResolve<TemplateFactory>();
}

void EnemyShooter::OnEnable() {
    EnemyBase::OnEnable();
    m_FireTimer = m_FireRate; // the first shot comes one full interval after spawning
}

void EnemyShooter::Update() {
    if (m_FireTimer <= 0.0f || (m_GamePaused && m_GamePaused->Value())) {
        return;
    }
    m_FireTimer -= Time().DeltaTime();
    if (m_FireTimer <= 0.0f) {
        m_FireTimer = m_FireRate;
        Fire();
    }
}

void EnemyShooter::Fire() {
    // Capturing only `this` keeps the callable in its own storage: no allocation per shot.
    engine::GameObject* shot = ObjectPoolingSystem::Get(m_Projectile, [this]() { return MakeShot(); });
    if (!shot) {
        return;
    }
    const engine::Transform& from = m_ProjectileSpawnPoint ? *m_ProjectileSpawnPoint : GetTransform();
    shot->GetTransform().SetPosition(from.Position());
    Aim(shot->GetTransform());
}

void EnemyShooter::MakeAhead(int enemiesAtOnce) {
    // One shot tells how long a shot flies; a shooter firing every m_FireRate seconds has at
    // most lifetime / rate + 1 of them in the air.
    ObjectPoolingSystem::ReserveUpTo(m_Projectile, 1, [this] { return MakeShot(); });
    int inAir = 2;
    if (engine::GameObject* one = ObjectPoolingSystem::FirstReserved(m_Projectile.Name())) {
        auto* shot = one->GetComponent<EnemyProjectile>();
        if (shot && m_FireRate > 0.0f) {
            inAir = std::max(inAir, static_cast<int>(std::floor(shot->m_MaxActiveTime / m_FireRate)) + 1);
        }
    }
    ObjectPoolingSystem::ReserveUpTo(m_Projectile, inAir * enemiesAtOnce, [this] { return MakeShot(); });
}

engine::GameObject* EnemyShooter::MakeShot() {
    // Through the factory the shot's contact damage learns who the player is.
    return m_Factory ? m_Factory->Create(m_Projectile) : App().Instantiate(m_Projectile);
}

void EnemyShooter::AimAtRandomYaw(engine::Transform& shot) {
    shot.SetRotation(engine::Euler(engine::Vec3(0.0f, static_cast<float>(Rng().Range(0, 360)), 0.0f)));
}

void EnemyShooter::Dispose() {
    EnemyBase::Dispose();
    m_FireTimer = m_FireRate;
}

} // namespace drenchwick
