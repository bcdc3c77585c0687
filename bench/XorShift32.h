#pragma once

#include <cstdint>

namespace bench {

// The workload's own random stream, drawn in a fixed order so every engine compared
// starts from the same positions.
class XorShift32 {
public:
    explicit XorShift32(std::uint32_t seed) : m_State(static_cast<std::uint32_t>(seed * 2654435761u)) {
        for (int i = 0; i < 8; ++i) {
            Next();
        }
    }

    std::uint32_t Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }

    double Uniform() { return static_cast<double>(Next()) / 4294967296.0; } // in [0, 1)

private:
    std::uint32_t m_State;
};

} // namespace bench
