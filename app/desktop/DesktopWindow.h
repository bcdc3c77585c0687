#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {
class InputState;
}

namespace drenchwick::desktop {

// The game's window: an OpenGL 3.3 core context with vsync, resizable, F11 for fullscreen,
// keyboard and left mouse button fed into an InputState, and focus tracked for pausing.
class DesktopWindow {
public:
    // Whether a display server can be reached (DISPLAY or WAYLAND_DISPLAY, and GLFW starts).
    static bool DisplayAvailable();

    // Null, with the reason in `error`, when no window can be opened.
    static std::unique_ptr<DesktopWindow> Open(glm::ivec2 size, bool visible, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void FeedInput(engine::InputState* input) { m_Input = input; } // null: input goes nowhere
    // For watching a replay: every key is ignored but Esc, which asks the window to close.
    void WatchOnly() { m_WatchOnly = true; }
    void Resize(glm::ivec2 framebufferSize); // asks for a window whose drawable is this size
    void PollEvents();
    void WaitEvents(double seconds);
    void SwapBuffers();
    bool ShouldClose() const;
    void RequestClose();
    void ToggleFullscreen();
    bool SetFullscreen(bool fullscreen); // false when there is no monitor to fill
    bool Fullscreen() const { return m_Fullscreen; }
    bool TakeFullscreenToggle(); // true once after the player pressed F11
    void SetVsync(bool vsync);
    bool Vsync() const { return m_Vsync; }

    // The window's place on the desktop when not fullscreen, in screen coordinates.
    struct Placement {
        glm::ivec2 position{0};
        glm::ivec2 size{0};
    };
    Placement WindowedPlacement() const;
    // Moves the window there if that keeps its top edge on a monitor; false when it would not.
    bool Place(const Placement& placement);

    // The first connected gamepad into the input: A, B, Start and the d-pad as keys, the left
    // stick as the stick. Call once a frame, after PollEvents.
    void PollGamepad();

    bool Focused() const { return m_Focused; }
    glm::ivec2 FramebufferSize() const;
    glm::ivec2 WindowSize() const;
    static double Now(); // seconds of real time, for frame pacing only

private:
    DesktopWindow() = default;
    static DesktopWindow* Of(GLFWwindow* window);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnFocus(GLFWwindow* window, int focused);

    GLFWwindow* m_Window = nullptr;
    engine::InputState* m_Input = nullptr;
    bool m_Focused = true;
    bool m_Fullscreen = false;
    bool m_FullscreenToggled = false;
    bool m_Vsync = true;
    bool m_WatchOnly = false;
    unsigned m_PadButtons = 0; // the pad's keys held at the last poll, one bit each
    glm::vec2 m_PadStick{0.0f};
    glm::ivec2 m_WindowedPos{0};
    glm::ivec2 m_WindowedSize{0};
    glm::dvec2 m_Cursor{0.0};
};

} // namespace drenchwick::desktop
