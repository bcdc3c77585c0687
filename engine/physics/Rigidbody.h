#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

// Axes a body may not move along or turn about. Contacts apply no torque, so bodies only
// turn when game code turns them and the rotation flags always hold; they are kept so
// that code can state the intent.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 7u,
    FreezeRotation = 7u << 3,
    FreezeAll = 63u,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) ==
           static_cast<std::uint32_t>(flags);
}

// Makes its object a moving body of the physics world. A dynamic body moves by its velocity
// each physics step and is pushed out of solid contacts; a kinematic one moves only by its
// transform or MovePosition, shoves dynamic bodies and is never pushed. Colliders on the
// object and on its descendants (down to a nearer body) move with it as one compound.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // [SECTION] Motion
    // For a kinematic body: the velocity of its last MovePosition, zero after a plain transform move.
    const Vec3& Velocity() const { return m_Velocity; }
    void SetVelocity(const Vec3& velocity);
    void AddVelocityChange(const Vec3& change); // instant, whatever the mass
    // Arrives at `position` in the next step: a swept move for a kinematic body, a jump for a dynamic one.
    void MovePosition(const Vec3& position);
    Vec3 Position() const; // the world position of the body's transform

    // [SECTION] Settings
    bool IsKinematic() const { return m_Kinematic; }
    void SetKinematic(bool kinematic) { m_Kinematic = kinematic; }
    float Mass() const { return m_Mass; }
    void SetMass(float mass); // positive and finite, or refused
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use) { m_UseGravity = use; }
    RigidbodyConstraints Constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints constraints) { m_Constraints = constraints; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = ~0u;

    PhysicsWorld* m_World = nullptr;
    std::uint32_t m_Slot = kNoSlot; // place in the world while registered
    Vec3 m_Velocity{0.0f};
    Vec3 m_MoveTarget{0.0f};
    float m_Mass = 1.0f;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    bool m_Kinematic = false;
    bool m_UseGravity = false;
    bool m_HasMoveTarget = false;
};

} // namespace engine
