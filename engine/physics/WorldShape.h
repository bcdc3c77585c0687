#pragma once

#include "engine/math/MathUtil.h"

namespace engine {

// A collider's shape placed in the world: a sphere, or a box oriented by three unit axes.
struct WorldShape {
    enum class Kind : unsigned char { Sphere, Box };

    Kind kind = Kind::Sphere;
    Vec3 center{0.0f};
    float radius = 0.0f;                                          // sphere
    Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}; // box, unit length
    Vec3 half{0.0f};                                              // box half extents along the axes

    void Bounds(Vec3& min, Vec3& max) const; // the axis-aligned box around the shape
    bool IsFinite() const;
};

} // namespace engine
