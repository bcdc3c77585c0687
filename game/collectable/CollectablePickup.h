#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "game/collectable/CollectableBase.h"

namespace engine {
class MeshRenderer;
class SphereCollider;
} // namespace engine

namespace drenchwick {

// A pickup that flies to the player over one second, spinning faster as it goes, and pays
// out on arrival: the coin and the life pickup. Only its drawn look spins, as drawing turns it:
// nothing moves while a pickup lies, so it costs nothing a frame.
class CollectablePickup : public CollectableBase {
public:
    engine::SphereCollider* m_Collider = nullptr; // its trigger
    engine::MeshRenderer* m_Look = nullptr;       // the look that spins, if any
    engine::AnimationCurve m_Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float m_RotationSpeed = 90.0f;      // degrees per second about the vertical axis
    engine::Template m_CollectParticle; // optional: shown at the player on arrival

    void Start() override;

protected:
    void Collect() override;
    virtual void PayOut() = 0;

private:
    engine::Routine AnimateCollection();
    void Spin(); // at m_RotationSpeed from now on
};

} // namespace drenchwick
