#pragma once

#include "engine/math/MathUtil.h"

#include <cmath>

namespace engine {

// A collider's shape placed in the world: a sphere, or a box oriented by three unit axes.
struct WorldShape {
    enum class Kind : unsigned char { Sphere, Box };

    Kind kind = Kind::Sphere;
    Vec3 center{0.0f};
    float radius = 0.0f;                                          // sphere
    Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}; // box, unit length
    Vec3 half{0.0f};                                              // box half extents along the axes

    // The axis-aligned box around the shape.
    void Bounds(Vec3& min, Vec3& max) const {
        if (kind == Kind::Sphere) {
            min = center - Vec3(radius);
            max = center + Vec3(radius);
            return;
        }
        BoxBounds(min, max);
    }
    bool IsFinite() const {
        if (kind == Kind::Sphere) {
            return Finite(center) && std::isfinite(radius);
        }
        return Finite(center) && Finite(half) && Finite(axis[0]) && Finite(axis[1]) && Finite(axis[2]);
    }

private:
    static bool Finite(const Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    void BoxBounds(Vec3& min, Vec3& max) const;
};

} // namespace engine
