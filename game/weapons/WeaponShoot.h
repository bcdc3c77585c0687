#pragma once

#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class Rigidbody;
}

namespace drenchwick {

// A straight projectile: flies along its forward direction at a set speed and hurts the
// first enemy it meets; anything it hits sends it back to the pool.
class WeaponShoot : public PoolableComponent {
public:
    float Speed = 0.0f;
    float Damage = 0.0f;
    engine::Rigidbody* Rigidbody = nullptr; // its own, fetched before the first frame
    engine::Template m_HitParticle;

    void Set(float speed, float damage);
    void CollidedWithSomething(const engine::Vec3& position);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace drenchwick
