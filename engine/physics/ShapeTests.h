#pragma once

#include "engine/physics/WorldShape.h"

namespace engine::shapes {

// How two shapes lie against each other. `separation` is the gap between the surfaces
// (negative when they overlap), `normal` the unit direction from the first shape toward
// the second, `point` a world point where they meet.
struct ShapeContact {
    float separation = 0.0f;
    Vec3 normal{1.0f, 0.0f, 0.0f};
    Vec3 point{0.0f};
};

// The fallback direction for shapes whose centres coincide.
inline Vec3 FallbackNormal() {
    return Vec3(1.0f, 0.0f, 0.0f);
}

// Closest point of a box to `p`; `inside` tells whether p lies within the box.
Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p, bool& inside);

// Each returns false when the surfaces are further apart than `reach` (no contact data then).
bool SphereSphere(const Vec3& a, float ra, const Vec3& b, float rb, float reach, ShapeContact& out);
bool SphereBox(const Vec3& sphere, float radius, const WorldShape& box, float reach, ShapeContact& out);
// Separating-axis test: the separation is that of the best separating axis, exact for
// faces and an estimate for edges; the point is midway between the centres.
bool BoxBox(const WorldShape& a, const WorldShape& b, float reach, ShapeContact& out);
bool Shapes(const WorldShape& a, const WorldShape& b, float reach, ShapeContact& out);
// Whether the shapes overlap, as Shapes(a, b, 0, c) && c.separation < 0 tells, without
// working out where they touch: what a trigger needs to know.
bool Overlap(const WorldShape& a, const WorldShape& b);

// Rays (unit direction) that start inside a shape do not hit it.
bool RaySphere(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& sphere,
               float& distance, Vec3& normal);
bool RayBox(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& box,
            float& distance, Vec3& normal);

} // namespace engine::shapes
