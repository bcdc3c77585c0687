#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::ComputeWorldShape(WorldShape& out) const {
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    out.kind = WorldShape::Kind::Box;
    out.center = Vec3(t.LocalToWorld() * glm::vec4(m_Center, 1.0f));
    out.axis[0] = rotation * Vec3(1, 0, 0);
    out.axis[1] = rotation * Vec3(0, 1, 0);
    out.axis[2] = rotation * Vec3(0, 0, 1);
    // A scaled parent under a rotation would shear the box; the box keeps its own axes instead.
    out.half = 0.5f * glm::abs(m_Size) * glm::abs(t.LossyScale());
}

} // namespace engine
