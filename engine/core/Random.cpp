#include "engine/core/Random.h"

#include <cmath>

namespace engine {

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    m_State = 0;
    m_Increment = (seed << 1u) | 1u;
    NextU32();
    m_State += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    auto offset = (static_cast<std::uint64_t>(NextU32()) * span) >> 32u;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

// The coordinates are drawn one statement at a time, last first: a constructor's arguments
// are evaluated in whatever order the compiler picks, so the same seed gave other points on
// other toolchains. Last first is the order runs recorded so far were made with.
glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float y = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const glm::vec2 p(x, y);
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 1e-4f) {
            return p / len;
        }
    }
}

} // namespace engine
