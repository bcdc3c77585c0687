/*
 * Measures how two spheres or oriented boxes lie against each other, tells whether they overlap,
 * and finds where a ray enters one. Shapes and Overlap choose a routine by kind, treating whatever
 * is not a sphere as a box. The contact routines work out a signed gap and give up once it exceeds
 * `reach`. Box axes must be unit length and perpendicular to each other, because plain dot
 * products with them are taken as distances. No state is kept between calls.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine::shapes {

Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p, bool& inside) {
    const Vec3 d = p - box.center;
    Vec3 q = box.center;
    inside = true;
    for (int i = 0; i < 3; ++i) {
        float t = glm::dot(d, box.axis[i]);
        if (t > box.half[i]) {
            t = box.half[i];
            inside = false;
        } else if (t < -box.half[i]) {
            t = -box.half[i];
            inside = false;
        }
        q += box.axis[i] * t;
    }
    return q;
}

bool SphereSphere(const Vec3& a, float ra, const Vec3& b, float rb, float reach, ShapeContact& out) {
    const Vec3 d = b - a;
    const float sum = ra + rb;
    const float limit = sum + reach;
    const float dist2 = glm::dot(d, d);
    // Comparing squares spares distant pairs the square root. Squaring would lose the sign of a
    // negative limit, so that is turned away first.
    if (limit < 0.0f || dist2 > limit * limit) {
        return false;
    }
    const float dist = std::sqrt(dist2);
    out.normal = dist > 1e-6f ? d / dist : FallbackNormal();
    out.separation = dist - sum;
    // Halfway between the two surfaces, whether apart or overlapping: radii of 1 with centres 1.5
    // apart give a separation of -0.5 and a point 0.75 from a.
    out.point = a + out.normal * (ra + 0.5f * out.separation);
    // Checked again because rounding in the square root can disagree with the squared test.
    return out.separation <= reach;
}

bool SphereBox(const Vec3& sphere, float radius, const WorldShape& box, float reach, ShapeContact& out) {
    bool inside = false;
    const Vec3 q = ClosestPointOnBox(box, sphere, inside);
    if (!inside) {
        const Vec3 d = sphere - q;
        const float limit = radius + reach;
        const float dist2 = glm::dot(d, d);
        if (limit < 0.0f || dist2 > limit * limit) {
            return false;
        }
        const float dist = std::sqrt(dist2);
        out.normal = dist > 1e-6f ? -d / dist : -FallbackNormal(); // from the sphere toward the box
        out.separation = dist - radius;
        out.point = q;
        return out.separation <= reach;
    }
    // The centre is inside: leave through the nearest face.
    const Vec3 d = sphere - box.center;
    int best = 0;
    float bestDepth = std::numeric_limits<float>::infinity();
    float bestSide = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float t = glm::dot(d, box.axis[i]);
        const float depth = box.half[i] - std::fabs(t);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
            bestSide = t < 0.0f ? -1.0f : 1.0f;
        }
    }
    const Vec3 outward = box.axis[best] * bestSide;
    out.normal = -outward;
    // The centre must travel bestDepth to the face and the sphere then a further radius to clear
    // it: half 1, centre 0.25 off the middle and radius 0.5 give -(0.75 + 0.5) = -1.25.
    out.separation = -(bestDepth + radius);
    out.point = sphere + outward * bestDepth;
    return true;
}

bool BoxBox(const WorldShape& a, const WorldShape& b, float reach, ShapeContact& out) {
    const Vec3 t = b.center - a.center;
    float bestSeparation = -std::numeric_limits<float>::infinity();
    Vec3 bestAxis = FallbackNormal();
    // Projects both boxes onto one axis and returns false when the gap there exceeds `reach`,
    // which ends the whole test. Otherwise it keeps the axis with the largest separation, the one
    // of least overlap when the boxes intersect.
    auto test = [&](Vec3 axis) {
        const float len = glm::length(axis);
        if (len < 1e-6f) {
            return true; // parallel edges: the face axes decide
        }
        axis /= len;
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::fabs(glm::dot(a.axis[i], axis));
            rb += b.half[i] * std::fabs(glm::dot(b.axis[i], axis));
        }
        const float along = glm::dot(t, axis);
        const float separation = std::fabs(along) - ra - rb;
        // Strictly greater, so on a tie the earlier axis stays; face axes are tested before edge
        // pairs.
        if (separation > bestSeparation) {
            bestSeparation = separation;
            bestAxis = along < 0.0f ? -axis : axis;
        }
        return separation <= reach;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(a.axis[i]) || !test(b.axis[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(a.axis[i], b.axis[j]))) {
                return false;
            }
        }
    }
    out.separation = bestSeparation;
    out.normal = bestAxis;
    out.point = 0.5f * (a.center + b.center);
    return true;
}

bool Shapes(const WorldShape& a, const WorldShape& b, float reach, ShapeContact& out) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        return SphereSphere(a.center, a.radius, b.center, b.radius, reach, out);
    }
    if (a.kind == Kind::Sphere) {
        return SphereBox(a.center, a.radius, b, reach, out);
    }
    if (b.kind == Kind::Sphere) {
        if (!SphereBox(b.center, b.radius, a, reach, out)) {
            return false;
        }
        // The sphere was passed first, so the normal runs from b to a and has to be turned round.
        out.normal = -out.normal;
        return true;
    }
    return BoxBox(a, b, reach, out);
}

namespace {

// SphereBox's separation with no reach, below zero.
bool SphereInBox(const Vec3& sphere, float radius, const WorldShape& box) {
    bool inside = false;
    const Vec3 q = ClosestPointOnBox(box, sphere, inside);
    if (!inside) {
        const Vec3 d = sphere - q;
        const float dist2 = glm::dot(d, d);
        if (radius < 0.0f || dist2 > radius * radius) {
            return false;
        }
        return std::sqrt(dist2) - radius < 0.0f;
    }
    const Vec3 d = sphere - box.center;
    float bestDepth = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float depth = box.half[i] - std::fabs(glm::dot(d, box.axis[i]));
        if (depth < bestDepth) {
            bestDepth = depth;
        }
    }
    // Strict, so a zero-radius sphere centred on a face does not overlap.
    return -(bestDepth + radius) < 0.0f;
}

} // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        ShapeContact contact;
        return SphereSphere(a.center, a.radius, b.center, b.radius, 0.0f, contact) && contact.separation < 0.0f;
    }
    if (a.kind == Kind::Sphere) {
        return SphereInBox(a.center, a.radius, b);
    }
    if (b.kind == Kind::Sphere) {
        return SphereInBox(b.center, b.radius, a);
    }
    ShapeContact contact;
    return BoxBox(a, b, 0.0f, contact) && contact.separation < 0.0f;
}

// Takes the nearer root of t² + 2bt + c = 0, which relies on a unit direction. From 5 away,
// straight at a sphere of radius 1: b = -5, c = 24, disc = 1, so t = 4.
bool RaySphere(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& sphere,
               float& distance, Vec3& normal) {
    const Vec3 m = origin - sphere.center;
    const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
    const float b = glm::dot(m, direction);
    if (c <= 0.0f || b > 0.0f) {
        return false; // starts inside, or points away
    }
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    const float t = std::max(-b - std::sqrt(disc), 0.0f);
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    // A zero radius leaves nothing to divide by, so the normal faces back along the ray.
    normal = sphere.radius > 0.0f ? (origin + direction * t - sphere.center) / sphere.radius : -direction;
    return true;
}

// Clips the ray against the box's three pairs of faces: it hits when the latest entry comes no
// later than the earliest exit. The outputs are written only on a hit.
bool RayBox(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& box,
            float& distance, Vec3& normal) {
    const Vec3 m = origin - box.center;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSide = 1.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(m, box.axis[i]);
        const float d = glm::dot(direction, box.axis[i]);
        const float h = box.half[i];
        if (std::fabs(o) > h) {
            inside = false;
        }
        // Parallel to this pair of faces, the ray either misses outright or is not limited by
        // them; dividing by d would be meaningless.
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > h) {
                return false;
            }
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        float side = -1.0f; // entering through the negative face
        // A ray running against the axis meets the positive face first: h = 1, o = 3, d = -1 give
        // 4 and 2, swapped to enter at 2 and leave at 4.
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSide = side;
        }
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    // A negative entry means the box lies behind the origin. An origin on the surface counts as
    // inside and so does not hit.
    if (inside || enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    distance = enter;
    normal = box.axis[enterAxis] * enterSide;
    return true;
}

} // namespace engine::shapes
