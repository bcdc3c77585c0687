#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::ComputeWorldShape(WorldShape& out) const {
    const Transform& t = GetTransform();
    const Vec3 scale = glm::abs(t.LossyScale());
    out.kind = WorldShape::Kind::Sphere;
    out.center = Vec3(t.LocalToWorld() * glm::vec4(m_Center, 1.0f));
    out.radius = std::max(m_Radius, 0.0f) * std::max(scale.x, std::max(scale.y, scale.z));
}

} // namespace engine
