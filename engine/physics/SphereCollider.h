#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a local centre. Its world radius follows the largest axis of the
// transform's scale; radius and scale changes take effect at the next physics step.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0.0f))
        : m_Center(center), m_Radius(radius) {}

    const Vec3& Center() const { return m_Center; }
    void SetCenter(const Vec3& center) {
        m_Center = center;
        ShapeChanged();
    }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) {
        m_Radius = radius;
        ShapeChanged();
    }

    void ComputeWorldShape(WorldShape& out) const override;
    bool SitsOnPosition() const override;

private:
    Vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

} // namespace engine
