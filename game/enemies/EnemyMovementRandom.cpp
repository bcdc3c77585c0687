/*
 * Moves an enemy in a random flat direction that is replaced whenever a timer runs out. Update
 * counts the timer and picks directions on frame time, while FixedUpdate turns the current one
 * into velocity and facing. Beyond the leash, the next pick leads back toward the player; straying
 * alone does not cut the current direction short.
 */
#include "game/enemies/EnemyMovementRandom.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"

#include <cstring>
#include <glm/geometric.hpp>

namespace drenchwick {

void EnemyMovementRandom::Inject(engine::DiContainer& container) {
    m_Player = container.Resolve<Player>();
}

void EnemyMovementRandom::Awake() {
    m_DirectionChangeTimer = m_TimeToChangeDirection;
}

void EnemyMovementRandom::OnEnable() {
    EnemyMovementBase::OnEnable();
    ChangeDirection();
}

void EnemyMovementRandom::ChangeDirection() {
    engine::Vec3 p = Rng().InsideUnitSphere();
    m_MovementDirection = engine::Vec3(p.x, 0.0f, p.z); // not normalised: the wander speed varies
    if (m_MaxDistanceFromPlayer > 0.0f && m_Player) {
        engine::Vec3 self = GetTransform().Position();
        engine::Vec3 player = m_Player->GetTransform().Position();
        if (glm::distance(self, player) > m_MaxDistanceFromPlayer) {
            // Aims at a random point within 2 units of the player, so several strays do not all
            // head for the same spot. Dropping y afterwards keeps the movement flat.
            engine::Vec3 back = engine::NormalizeOrZero(player + 2.0f * Rng().InsideUnitSphere() - self);
            m_MovementDirection = engine::Vec3(back.x, 0.0f, back.z);
        }
    }
}

void EnemyMovementRandom::Update() {
    // With a change time of 0 or less the timer never starts, and the direction picked in OnEnable
    // is kept.
    if (m_DirectionChangeTimer > 0.0f && !Paused()) {
        m_DirectionChangeTimer -= Time().DeltaTime();
        if (m_DirectionChangeTimer < 0.0f) {
            ChangeDirection();
            m_DirectionChangeTimer = m_TimeToChangeDirection;
        }
    }
}

void EnemyMovementRandom::FixedUpdate() {
    if (!Rigidbody) {
        return;
    }
    if (Paused()) {
        Rigidbody->SetVelocity(engine::Vec3(0.0f));
        return;
    }
    Rigidbody->SetVelocity(CurrentMovementSpeed() * m_MovementDirection);
    // A direction this close to zero has no usable facing, so the old rotation stays.
    if (engine::SqrLength(m_MovementDirection) > 1e-10f) {
        GetTransform().SetRotation(engine::Nlerp(GetTransform().Rotation(), Heading(), 0.1f));
    }
}

// A wanderer keeps its direction for seconds at a time: the facing it turns toward is the same
// every physics step until then. Compared bit for bit, so it is exactly the one worked out anew.
const engine::Quat& EnemyMovementRandom::Heading() {
    if (!m_HeadingKnown ||
        std::memcmp(&m_HeadedDirection, &m_MovementDirection, sizeof(m_MovementDirection)) != 0) {
        m_HeadedDirection = m_MovementDirection;
        m_Heading = engine::LookRotation(m_MovementDirection, engine::Vec3(0, 1, 0));
        m_HeadingKnown = true;
    }
    return m_Heading;
}

// Refills the timer so that the next spawn from the pool starts with a full interval.
void EnemyMovementRandom::Dispose() {
    EnemyMovementBase::Dispose();
    m_DirectionChangeTimer = m_TimeToChangeDirection;
}

} // namespace drenchwick
