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
    std::uint32_t NextU32();

    int Range(int minInclusive, int maxExclusive);       // min when the range is empty
    float Range(float minInclusive, float maxInclusive); // both ends included
    float Value();                                       // in [0, 1], both ends included
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

private:
    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 0;
};

} // namespace engine
