#pragma once

#include "engine/input/InputState.h"

#include <glm/vec2.hpp>
#include <optional>

namespace drenchwick::desktop {

// GLFW's view of the keyboard and mouse in the engine's terms.
class InputMapping {
public:
    static std::optional<engine::Key> KeyFromGlfw(int glfwKey); // none for keys the game has no use for

    // A cursor position in window coordinates (origin top-left, in screen units) as framebuffer
    // pixels from the bottom-left, which differ on high-density displays.
    static glm::vec2 PointerPixels(double cursorX, double cursorY, glm::ivec2 windowSize,
                                   glm::ivec2 framebufferSize);
};

} // namespace drenchwick::desktop
