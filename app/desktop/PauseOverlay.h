#pragma once

#include <glm/vec2.hpp>

namespace drenchwick::render {
class Renderer;
}

namespace drenchwick::desktop {

// The banner over a frame while the window is in the background and the game waits.
class PauseOverlay {
public:
    static void Draw(render::Renderer& renderer, const glm::vec2& screenPixels);
};

} // namespace drenchwick::desktop
