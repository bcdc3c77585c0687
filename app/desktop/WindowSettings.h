#pragma once

#include "app/desktop/DesktopWindow.h"

#include <glm/vec2.hpp>

namespace drenchwick::app {
struct Options;
}

namespace drenchwick::desktop {

// What the window remembers between runs and the player's window settings: its size and
// place (in the preference store, "Window.*"), fullscreen and vsync (the game's settings,
// changed from the settings panel or with F11).
class WindowSettings {
public:
    static constexpr const char* kX = "Window.X";
    static constexpr const char* kY = "Window.Y";
    static constexpr const char* kWidth = "Window.Width";
    static constexpr const char* kHeight = "Window.Height";

    // The size to open at: --size when given, else the remembered one when it is sane.
    static glm::ivec2 OpeningSize(const app::Options& options);
    // After opening: back to the remembered place, then fullscreen and vsync as set.
    static void Restore(DesktopWindow& window, const app::Options& options);
    // Once a frame: F11 is saved as the setting, and a changed setting reaches the window.
    static void Follow(DesktopWindow& window);
    // At exit: the windowed size and place, for the next start.
    static void Remember(const DesktopWindow& window);
};

} // namespace drenchwick::desktop
