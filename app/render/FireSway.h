#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace drenchwick::render {

// The sideways drift of a fire's sparks and smoke, which depends on the fire's phase alone.
// A fire keeps its phase for its life, so each phase is worked out once and then looked up,
// rather than taking six sines and cosines per fire every frame.
class FireSway {
public:
    struct Drift {
        glm::vec2 spark[2]; // x and z of each spark's drift
        glm::vec2 smoke;    // x and z of the smoke's, before it spreads
    };

    FireSway();
    const Drift& For(float phase);
    static Drift Work(float phase); // what For answers, worked out afresh

private:
    struct Slot {
        std::uint32_t key = 0; // the phase's bits
        bool used = false;
        Drift drift{};
    };

    std::vector<Slot> m_Slots;
    std::size_t m_Used = 0;
};

} // namespace drenchwick::render
