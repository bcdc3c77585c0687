/*
 * Translates GLFW's key codes and cursor positions into the engine's keys and bottom-left
 * framebuffer pixels. It keeps no state, so each answer depends on the arguments alone.
 */
#include "app/desktop/InputMapping.h"

#include <GLFW/glfw3.h>

namespace drenchwick::desktop {

std::optional<engine::Key> InputMapping::KeyFromGlfw(int k) {
    using engine::Key;
    // The offset from A carries over unchanged, so GLFW_KEY_C becomes Key::A + 2. This needs the
    // engine's letters, and likewise its digits, to stay consecutive and in order.
    if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (k - GLFW_KEY_A));
    }
    if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - GLFW_KEY_0));
    }
    switch (k) {
    case GLFW_KEY_LEFT:
        return Key::LeftArrow;
    case GLFW_KEY_RIGHT:
        return Key::RightArrow;
    case GLFW_KEY_UP:
        return Key::UpArrow;
    case GLFW_KEY_DOWN:
        return Key::DownArrow;
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Enter;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_TAB:
        return Key::Tab;
    case GLFW_KEY_BACKSPACE:
        return Key::Backspace;
    case GLFW_KEY_F11:
        return Key::F11;
    default:
        return std::nullopt;
    }
}

glm::vec2 InputMapping::PointerPixels(double cursorX, double cursorY, glm::ivec2 windowSize,
                                      glm::ivec2 framebufferSize) {
    // A window with no area would mean dividing by zero below.
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return glm::vec2(0.0f);
    }
    double sx = static_cast<double>(framebufferSize.x) / static_cast<double>(windowSize.x);
    double sy = static_cast<double>(framebufferSize.y) / static_cast<double>(windowSize.y);
    // With an 800x600 window on a 1600x1200 framebuffer, cursor (100, 50) scales to (200, 100) and
    // flips to (200, 1100).
    return glm::vec2(static_cast<float>(cursorX * sx), static_cast<float>(framebufferSize.y - cursorY * sy));
}

} // namespace drenchwick::desktop
