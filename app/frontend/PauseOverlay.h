#pragma once

#include <glm/vec2.hpp>
#include <string_view>

namespace drenchwick::render {
class Renderer;
}

namespace drenchwick::frontend {

// The banner over a frame while the window or the page is in the background and the game
// waits; `hint` says how to go on there ("click the window to go on").
class PauseOverlay {
public:
    static void Draw(render::Renderer& renderer, const glm::vec2& screenPixels, std::string_view hint);
};

} // namespace drenchwick::frontend
