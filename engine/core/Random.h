#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The run's random source (PCG32). Its distributions are written out here rather than
// taken from <random>, whose results differ between standard libraries: the same seed
// must give the same run on every toolchain.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    void Seed(std::uint64_t seed);
    // Defined here so that callers drawing in loops (particle bursts) inline the draw.
    std::uint32_t NextU32() {
        const std::uint64_t old = m_State;
        m_State = old * 6364136223846793005ULL + m_Increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    int Range(int minInclusive, int maxExclusive); // min when the range is empty
    // Both ends included.
    float Range(float minInclusive, float maxInclusive) {
        const double u = static_cast<double>(NextU32()) / 4294967295.0;
        return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
    }
    // In [0, 1], both ends included.
    float Value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

private:
    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 0;
};

} // namespace engine
