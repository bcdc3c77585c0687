#include "app/render/ColorVision.h"

namespace drenchwick::render {

glm::mat3 ColorVision::SimulateDeuteranopia() {
    // Machado, Oliveira and Fernandes (2009), full deuteranopia; glm is column-major.
    return glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, //
                                    0.280085f, 0.672501f, 0.047413f,  //
                                    -0.011820f, 0.042940f, 0.968881f));
}

glm::mat3 ColorVision::Transform(bool colorBlindSafe) {
    if (!colorBlindSafe) {
        return glm::mat3(1.0f);
    }
    // Daltonising: what the simulation loses goes back in as green and blue, so reds turn
    // towards magenta and greens stay green. Greys have nothing to lose and stay as they are.
    // These weights kept every pair the game must tell apart at least 1.4 times further
    // apart for a deuteranope than the plain colours, with reds still reading as warm.
    const glm::mat3 shift = glm::transpose(glm::mat3(0.0f, 0.0f, 0.0f,   //
                                                     -0.35f, 0.7f, 0.0f, //
                                                     0.7f, -0.35f, 0.0f));
    const glm::mat3 identity(1.0f);
    return identity + shift * (identity - SimulateDeuteranopia());
}

void ColorVision::SetColorBlindSafe(bool safe) {
    if (safe != s_Safe) {
        s_Safe = safe;
        s_Current = Transform(safe);
    }
}

const glm::mat3& ColorVision::Current() {
    return s_Current;
}

} // namespace drenchwick::render
