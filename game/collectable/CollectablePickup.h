#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "game/collectable/CollectableBase.h"

#include <cstdint>

namespace engine {
class SphereCollider;
class Transform;
} // namespace engine

namespace drenchwick {

// A pickup that flies to the player over one second, spinning faster as it goes, and pays
// out on arrival: the coin and the life pickup. Only its look spins: the object that holds the
// trigger keeps still, so physics has nothing to work out again while a pickup lies.
class CollectablePickup : public CollectableBase {
public:
    engine::SphereCollider* m_Collider = nullptr; // its trigger
    engine::Transform* m_Look = nullptr;          // the child that spins, if any
    engine::AnimationCurve m_Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float m_RotationSpeed = 90.0f;      // degrees per second about the vertical axis
    engine::Template m_CollectParticle; // optional: shown at the player on arrival

    void Update() override;

protected:
    void Collect() override;
    virtual void PayOut() = 0;

private:
    engine::Routine AnimateCollection();

    // The last step's turn, made again only when its angle changes: at a fixed step, once.
    engine::Quat m_Spin{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t m_SpinAngleBits = 0; // of the angle m_Spin turns by, +0 at first
};

} // namespace drenchwick
