#pragma once

#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes the physics world sees. A collider takes part while it is enabled on an
// active object; its contacts are reported to the components of its own object and of its
// attached body's object.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter / OnTriggerExit) and pushes nothing.
    bool IsTrigger() const { return m_Trigger; }
    void SetTrigger(bool trigger) { m_Trigger = trigger; }

    // The enabled Rigidbody on this object or its nearest ancestor that has one; nullptr for static geometry.
    Rigidbody* AttachedRigidbody() const;

    // The shape where the transform puts it now.
    virtual void ComputeWorldShape(WorldShape& out) const = 0;
    // Whether the world shape is the transform's position with fixed extents, for as long as
    // the transform moves only by its position and the collider's own values stay.
    virtual bool SitsOnPosition() const { return false; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    void ShapeChanged() { ++m_ShapeRevision; } // by every setter of what ComputeWorldShape reads

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = ~0u;

    PhysicsWorld* m_World = nullptr;
    std::uint32_t m_Slot = kNoSlot; // place in the world while registered
    std::uint32_t m_Serial = 0;     // registration order, for deterministic reporting
    std::uint32_t m_ShapeRevision = 0;
    bool m_Trigger = false;
};

} // namespace engine
