#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around a local centre, oriented and scaled by the transform: ground and static geometry.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f))
        : m_Center(center), m_Size(size) {}

    const Vec3& Center() const { return m_Center; }
    void SetCenter(const Vec3& center) {
        m_Center = center;
        ShapeChanged();
    }
    const Vec3& Size() const { return m_Size; } // full edge lengths, local
    void SetSize(const Vec3& size) {
        m_Size = size;
        ShapeChanged();
    }

    void ComputeWorldShape(WorldShape& out) const override;

private:
    Vec3 m_Center{0.0f};
    Vec3 m_Size{1.0f};
};

} // namespace engine
