/*
 * Encloses an oriented box: each axis adds its absolute components times its half extent.
 */
#include "engine/physics/WorldShape.h"

namespace engine {

void WorldShape::BoxBounds(Vec3& min, Vec3& max) const {
    Vec3 extent{0.0f};
    for (int i = 0; i < 3; ++i) {
        extent += glm::abs(axis[i]) * half[i];
    }
    min = center - extent;
    max = center + extent;
}

} // namespace engine
