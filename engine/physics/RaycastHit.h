#pragma once

#include "engine/math/MathUtil.h"

namespace engine {

class Collider;

// The nearest surface a ray reached.
struct RaycastHit {
    Vec3 point{0.0f};             // world
    Vec3 normal{0.0f};            // unit surface normal at the point
    float distance = 0.0f;        // along the ray from its origin
    Collider* collider = nullptr; // the collider hit
};

} // namespace engine
