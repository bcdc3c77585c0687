#include "engine/physics/WorldShape.h"

#include <cmath>

namespace engine {

void WorldShape::Bounds(Vec3& min, Vec3& max) const {
    if (kind == Kind::Sphere) {
        min = center - Vec3(radius);
        max = center + Vec3(radius);
        return;
    }
    Vec3 extent{0.0f};
    for (int i = 0; i < 3; ++i) {
        extent += glm::abs(axis[i]) * half[i];
    }
    min = center - extent;
    max = center + extent;
}

bool WorldShape::IsFinite() const {
    auto finite = [](const Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (kind == Kind::Sphere) {
        return finite(center) && std::isfinite(radius);
    }
    return finite(center) && finite(half) && finite(axis[0]) && finite(axis[1]) && finite(axis[2]);
}

} // namespace engine
