#pragma once

#include "engine/math/MathUtil.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class Rigidbody;
}

namespace drenchwick {

class BoolVariable;
class EnemyDamage;

// An enemy's shot, or a bomb's blast: a pooled object that flies straight along its facing,
// hurts the player through its own contact damage and goes back to the pool after its first
// hit or its lifetime.
class EnemyProjectile : public PoolableComponent, public Disposable {
public:
    // [SECTION] Designer-set
    float m_TravelSpeed = 5.0f;   // units per second along its forward direction
    float m_MaxActiveTime = 5.0f; // seconds
    BoolVariable* m_GamePaused = nullptr;

    // [SECTION] State
    EnemyDamage* m_Damage = nullptr;
    engine::Rigidbody* m_Rigidbody = nullptr;
    float m_LifeTimer = 0.0f; // seconds left

    void Dispose() override;

    // [SECTION] Lifecycle
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void HandleDamageApplied();
    const engine::Vec3& Facing(); // its forward direction, worked out again only when it turns

    engine::Quat m_FacedRotation{0.0f, 0.0f, 0.0f, 0.0f}; // no rotation: the first step works it out
    engine::Vec3 m_Facing{0.0f};
};

} // namespace drenchwick
