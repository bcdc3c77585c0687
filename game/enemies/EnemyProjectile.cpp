#include "game/enemies/EnemyProjectile.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyDamage.h"

#include <cstdio>
#include <cstring>

namespace drenchwick {

void EnemyProjectile::Awake() {
    m_Damage = GetComponent<EnemyDamage>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_LifeTimer = m_MaxActiveTime;
    if (m_Damage) {
        // Both live on one object, so the subscription lasts as long as either.
        m_Damage->OnAppliedDamage.Add(this, &EnemyProjectile::HandleDamageApplied);
    }
}

void EnemyProjectile::FixedUpdate() {
    if (!m_Rigidbody) {
        return;
    }
    bool paused = m_GamePaused && m_GamePaused->Value();
    m_Rigidbody->SetVelocity(paused ? engine::Vec3(0.0f) : Facing() * m_TravelSpeed);
}

// Shots fly straight, hundreds at a time: the same rotation, compared bit for bit, gives the
// same direction it gave the step before.
const engine::Vec3& EnemyProjectile::Facing() {
    const engine::Quat rotation = GetTransform().Rotation();
    if (std::memcmp(&rotation, &m_FacedRotation, sizeof(rotation)) != 0) {
        m_FacedRotation = rotation;
        m_Facing = GetTransform().Forward();
    }
    return m_Facing;
}

void EnemyProjectile::Update() {
    // Its lifetime runs on frame time, also while the game is paused.
    if (m_LifeTimer > 0.0f) {
        m_LifeTimer -= Time().DeltaTime();
    }
    if (m_LifeTimer <= 0.0f) {
        ReturnToPool();
    }
}

void EnemyProjectile::HandleDamageApplied() {
    // Built in place: a hit happens often enough that it should not cost an allocation.
    char line[160];
    std::snprintf(line, sizeof(line), "Enemy Projectile %s did damage and now is returning to pool",
                  GetGameObject().Name().c_str());
    engine::Log::Info(line);
    ReturnToPool();
}

void EnemyProjectile::Dispose() {
    m_LifeTimer = m_MaxActiveTime;
}

} // namespace drenchwick
