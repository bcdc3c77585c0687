#pragma once

#include <glm/mat3x3.hpp>

namespace drenchwick::render {

// The colour transform the shaders apply to every pixel they write. Normal vision sees the
// colours as designed; the colour-blind-safe palette moves the red-green differences that
// protanopes and deuteranopes lose into blue-yellow and lightness, which they keep, so
// enemy kinds, pickups and rarities stay apart. Linear, so it costs one matrix a pixel.
struct ColorVision {
    static glm::mat3 Transform(bool colorBlindSafe);
    static glm::mat3 SimulateDeuteranopia(); // how a deuteranope sees a colour, for tests

    // What the shaders use from their next Use(): the front end sets it from the player's setting.
    static void SetColorBlindSafe(bool safe);
    static const glm::mat3& Current();

private:
    inline static glm::mat3 s_Current{1.0f};
    inline static bool s_Safe = false;
};

} // namespace drenchwick::render
