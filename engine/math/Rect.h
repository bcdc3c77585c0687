#pragma once

#include "engine/math/MathUtil.h"

#include <glm/common.hpp>

namespace engine {

// An axis-aligned rectangle, min at the lower-left.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static Rect FromMinSize(const Vec2& min, const Vec2& size) { return Rect{min, min + size}; }
    static Rect FromCorners(const Vec2& a, const Vec2& b) { return Rect{glm::min(a, b), glm::max(a, b)}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // The common part; a rectangle of no size at the nearest edge when they are apart.
    Rect Intersect(const Rect& o) const {
        Vec2 lo = glm::max(min, o.min);
        return Rect{lo, glm::max(lo, glm::min(max, o.max))};
    }
    Vec2 ClampPoint(const Vec2& p) const { return glm::clamp(p, min, glm::max(min, max)); }
    bool operator==(const Rect& o) const { return min == o.min && max == o.max; }
};

} // namespace engine
