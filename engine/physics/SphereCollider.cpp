#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

void SphereCollider::ComputeWorldShape(WorldShape& out) const {
    const Transform& t = GetTransform();
    const Vec3 scale = glm::abs(t.LossyScale());
    out.kind = WorldShape::Kind::Sphere;
    if (!t.Parent() && m_Center == Vec3(0.0f)) {
        // A root sphere around its origin sits at the transform's position, no matrix needed.
        // A rotation or scale that is not finite spoils the centre, as it would through the matrix.
        out.center = Finite(t.Rotation()) && Finite(scale) ? t.Position()
                                                           : Vec3(std::numeric_limits<float>::quiet_NaN());
    } else {
        out.center = Vec3(t.LocalToWorld() * glm::vec4(m_Center, 1.0f));
    }
    out.radius = std::max(m_Radius, 0.0f) * std::max(scale.x, std::max(scale.y, scale.z));
}

} // namespace engine
