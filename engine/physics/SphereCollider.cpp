#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A rotation or scale that is not finite spoils a centre, as it would through the matrix:
// times zero, only infinity and NaN give something other than zero.
bool Spoils(const Transform& t) {
    const Quat& q = t.LocalRotation();
    const Vec3& s = t.LocalScale();
    const float spoiled =
        (q.x * 0.0f + q.y * 0.0f) + (q.z * 0.0f + q.w * 0.0f) + ((s.x * 0.0f + s.y * 0.0f) + s.z * 0.0f);
    return spoiled != 0.0f;
}
} // namespace

bool SphereCollider::SitsOnPosition() const {
    const Transform& t = GetTransform();
    return !t.Parent() && m_Center == Vec3(0.0f) && !Spoils(t);
}

void SphereCollider::ComputeWorldShape(WorldShape& out) const {
    const Transform& t = GetTransform();
    out.kind = WorldShape::Kind::Sphere;
    if (!t.Parent() && m_Center == Vec3(0.0f)) {
        // A root sphere around its origin sits at the transform's position, no matrix needed.
        const Vec3& s = t.LocalScale();
        out.center = !Spoils(t) ? t.LocalPosition() + Vec3(0.0f) : Vec3(std::numeric_limits<float>::quiet_NaN());
        const float largest = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
        out.radius = std::max(m_Radius, 0.0f) * largest;
        return;
    }
    const Vec3 scale = glm::abs(t.LossyScale());
    out.center = Vec3(t.LocalToWorld() * glm::vec4(m_Center, 1.0f));
    out.radius = std::max(m_Radius, 0.0f) * std::max(scale.x, std::max(scale.y, scale.z));
}

} // namespace engine
