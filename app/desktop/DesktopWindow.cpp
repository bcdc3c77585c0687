/*
 * Wraps a GLFW window with an OpenGL 3.3 core context and turns its events into engine input. GLFW
 * calls plain functions, so the object's address is stored in the window and the callbacks get it
 * back through Of. Keys, pointer and focus come in while PollEvents or WaitEvents runs, whereas
 * the gamepad has to be asked by PollGamepad; both feed the same input state, and without one the
 * input is dropped. Fullscreen keeps the windowed place aside, for the way back and for
 * WindowedPlacement.
 */
#include "app/desktop/DesktopWindow.h"

#include "app/common/Options.h"
#include "app/desktop/InputMapping.h"
#include "app/render/GlApi.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

#include <GLFW/glfw3.h>
#include <cstdlib>
#include <glm/common.hpp>
#include <iterator>

namespace drenchwick::desktop {

namespace {
// Shared by all windows of the process. A failed start leaves it false, so the next call tries
// again.
bool g_GlfwStarted = false;

bool StartGlfw() {
    if (!g_GlfwStarted) {
        glfwSetErrorCallback(nullptr); // a missing display is reported once, by the caller
        g_GlfwStarted = glfwInit() == GLFW_TRUE;
        if (g_GlfwStarted) {
            glfwSetErrorCallback(
                [](int, const char* text) { engine::Log::Warning(std::string("[Window] ") + text); });
        }
    }
    return g_GlfwStarted;
}
} // namespace

bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display. GLFW is not touched then, and on a
    // true answer it stays started for Open.
    if ((!x || !*x) && (!wayland || !*wayland)) {
        return false;
    }
    return StartGlfw();
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(glm::ivec2 size, bool visible, std::string& error) {
    if (!StartGlfw()) {
        error = "no display can be reached";
        return nullptr;
    }
    // Hints are global to GLFW and outlast a window, so leftovers are cleared before these are
    // set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // macOS gives a core context of this version only with this hint.
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(size.x, size.y, "Drenchwick", nullptr, nullptr);
    if (!window) {
        error = "the display offers no OpenGL 3.3 core context";
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->m_Window = window;
    // Taken as focused until told otherwise: without a window manager (Xvfb) no focus event may ever come.
    w->m_Focused = true;
    // Before the callbacks are installed, since they use the pointer unchecked. The object stays
    // at its address when the unique_ptr is moved.
    glfwSetWindowUserPointer(window, w.get());
    glfwMakeContextCurrent(window);

    // Acts on the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(1);
    glfwSetKeyCallback(window, &DesktopWindow::OnKey);
    glfwSetMouseButtonCallback(window, &DesktopWindow::OnMouseButton);
    glfwSetCursorPosCallback(window, &DesktopWindow::OnCursor);
    glfwSetWindowFocusCallback(window, &DesktopWindow::OnFocus);
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (m_Window) {
        glfwDestroyWindow(m_Window);
    }
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds leave the display connection to the end of the process: closing it
    // unloads Mesa's driver, and what the driver keeps for the life of the process would then
    // be reported from a nameless module that the Mesa leak suppressions cannot match.
#else
    glfwTerminate();
    // glfwTerminate ends GLFW for the whole process, other windows included; with the flag
    // cleared, a later Open starts it afresh.
    g_GlfwStarted = false;
#endif
}

DesktopWindow* DesktopWindow::Of(GLFWwindow* window) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

void DesktopWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    DesktopWindow* self = Of(window);
    // The press already marked the key as held, so the repeats carry nothing new.
    if (action == GLFW_REPEAT) {
        return;
    }
    // While watching, Escape closes the window and no key gets through to the game, so the viewer
    // cannot disturb the run.
    if (self->m_WatchOnly) {
        if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
            self->RequestClose();
        }
        return;
    }
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) {
        self->ToggleFullscreen();
        // Left for TakeFullscreenToggle, which lets a caller tell the player's own switch from one
        // made through SetFullscreen.
        self->m_FullscreenToggled = true;
    }
    if (std::optional<engine::Key> k = InputMapping::KeyFromGlfw(key); k && self->m_Input) {
        self->m_Input->SetKey(*k, action == GLFW_PRESS);
    }
}

void DesktopWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    DesktopWindow* self = Of(window);
    if (button != GLFW_MOUSE_BUTTON_LEFT || !self->m_Input) {
        return;
    }
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    OnCursor(window, x, y); // where the press happened, even if no motion came before it
    self->m_Input->SetPointerPressed(action == GLFW_PRESS);
}

void DesktopWindow::OnCursor(GLFWwindow* window, double x, double y) {
    DesktopWindow* self = Of(window);
    self->m_Cursor = glm::dvec2(x, y);
    if (self->m_Input) {
        // GLFW reports the cursor in screen coordinates while the game works in framebuffer
        // pixels; both sizes are needed to convert.
        self->m_Input->SetPointerPosition(
            InputMapping::PointerPixels(x, y, self->WindowSize(), self->FramebufferSize()));
    }
}

void DesktopWindow::OnFocus(GLFWwindow* window, int focused) {
    DesktopWindow* self = Of(window);
    self->m_Focused = focused == GLFW_TRUE;
    if (!self->m_Focused && self->m_Input) {
        self->m_Input->ReleaseAll(); // keys let go elsewhere would otherwise stay held
    }
}

void DesktopWindow::PollEvents() {
    glfwPollEvents();
}
// Returns at the first event or when the time is up, whichever comes first.
void DesktopWindow::WaitEvents(double seconds) {
    glfwWaitEventsTimeout(seconds);
}
void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(m_Window);
}
bool DesktopWindow::ShouldClose() const {
    return glfwWindowShouldClose(m_Window) == GLFW_TRUE;
}
void DesktopWindow::RequestClose() {
    glfwSetWindowShouldClose(m_Window, GLFW_TRUE);
}
double DesktopWindow::Now() {
    return glfwGetTime();
}

void DesktopWindow::ToggleFullscreen() {
    SetFullscreen(!m_Fullscreen);
}

// Reading clears the mark, so a press is reported once, and several presses between two calls
// count as one.
bool DesktopWindow::TakeFullscreenToggle() {
    const bool toggled = m_FullscreenToggled;
    m_FullscreenToggled = false;
    return toggled;
}

void DesktopWindow::SetVsync(bool vsync) {
    // Kept because SetFullscreen applies it again after changing the window.
    m_Vsync = vsync;
    glfwSwapInterval(vsync ? 1 : 0);
}

DesktopWindow::Placement DesktopWindow::WindowedPlacement() const {
    // The window now covers the monitor, so its current size would be the wrong one to save; the
    // values kept on entering are given.
    if (m_Fullscreen) {
        return {m_WindowedPos, m_WindowedSize};
    }
    Placement p;
    glfwGetWindowPos(m_Window, &p.position.x, &p.position.y);
    glfwGetWindowSize(m_Window, &p.size.x, &p.size.y);
    return p;
}

bool DesktopWindow::Place(const Placement& placement) {
    // The top edge must be on a monitor, or a window saved on an unplugged screen opens
    // where nobody can grab it.
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    // The middle of the width, 8 below the top: a window at (100, 50) and 800 wide is tested at
    // (500, 58).
    const glm::ivec2 grip = placement.position + glm::ivec2(placement.size.x / 2, 8);
    bool onScreen = false;
    for (int i = 0; i < count && !onScreen; ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        glfwGetMonitorWorkarea(monitors[i], &x, &y, &w, &h);
        onScreen = grip.x >= x && grip.x < x + w && grip.y >= y && grip.y < y + h;
    }
    // With no monitor the loop finds nothing and the placement is refused, as it is in fullscreen;
    // the window is left untouched.
    if (!onScreen || m_Fullscreen) {
        return false;
    }
    glfwSetWindowPos(m_Window, placement.position.x, placement.position.y);
    glfwSetWindowSize(m_Window, placement.size.x, placement.size.y);
    return true;
}

void DesktopWindow::PollGamepad() {
    if (!m_Input) {
        return;
    }
    GLFWgamepadstate state{};
    bool found = false;
    // The first joystick that GLFW knows as a gamepad is used and the others are ignored.
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST && !found; ++jid) {
        found = glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state);
    }
    struct Binding {
        int button;
        engine::Key key;
    };
    static constexpr Binding kBindings[] = {
        {GLFW_GAMEPAD_BUTTON_A, engine::Key::GamepadA},
        {GLFW_GAMEPAD_BUTTON_B, engine::Key::GamepadB},
        {GLFW_GAMEPAD_BUTTON_START, engine::Key::GamepadStart},
        {GLFW_GAMEPAD_BUTTON_DPAD_UP, engine::Key::UpArrow},
        {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, engine::Key::DownArrow},
        {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, engine::Key::LeftArrow},
        {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, engine::Key::RightArrow},
    };
    // Bit i stands for row i of the table. Without a pad it stays 0, so buttons held when the pad
    // was unplugged are released below.
    unsigned held = 0;
    for (std::size_t i = 0; i < std::size(kBindings); ++i) {
        if (found && state.buttons[kBindings[i].button] == GLFW_PRESS) {
            held |= 1u << i;
        }
        // Only changes are fed, so the pad never lets go of a key the keyboard holds.
        if (((held ^ m_PadButtons) >> i) & 1u) {
            // The XOR marks what changed: with A held before (0001) and now A and d-pad up (1001),
            // only bit 3 differs and only UpArrow is sent.
            m_Input->SetKey(kBindings[i].key, (held >> i) & 1u);
        }
    }
    m_PadButtons = held;
    // GLFW's y axis points down the stick; the game's up the screen.
    const glm::vec2 stick =
        found ? glm::vec2(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y])
              : glm::vec2(0.0f);
    // Sent on a change alone, so a resting or missing stick does not write zero on every poll.
    if (stick != m_PadStick) {
        m_Input->SetStick(stick);
        m_PadStick = stick;
    }
}

bool DesktopWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == m_Fullscreen) {
        return true;
    }
    if (fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            engine::Log::Warning("[Window] No monitor to go fullscreen on");
            return false;
        }
        // Read before the switch; afterwards GLFW would give the fullscreen size and the way back
        // would be lost.
        glfwGetWindowPos(m_Window, &m_WindowedPos.x, &m_WindowedPos.y);
        glfwGetWindowSize(m_Window, &m_WindowedSize.x, &m_WindowedSize.y);
        // Takes the monitor's current mode, so going fullscreen does not change its resolution.
        glfwSetWindowMonitor(m_Window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        m_Fullscreen = true;
    } else {
        // A null monitor means windowed, and GLFW ignores the refresh rate then.
        glfwSetWindowMonitor(m_Window, nullptr, m_WindowedPos.x, m_WindowedPos.y, m_WindowedSize.x,
                             m_WindowedSize.y, 0);
        m_Fullscreen = false;
    }
    glfwSwapInterval(m_Vsync ? 1 : 0);
    return true;
}

// Can be zero while the window is minimised, so test it before dividing by it or drawing.
glm::ivec2 DesktopWindow::FramebufferSize() const {
    glm::ivec2 s(0);
    glfwGetFramebufferSize(m_Window, &s.x, &s.y);
    return s;
}

void DesktopWindow::Resize(glm::ivec2 framebufferSize) {
    // Screen coordinates and pixels differ on a high-density display.
    const glm::ivec2 window = WindowSize(), drawable = FramebufferSize();
    glm::dvec2 scale(1.0);
    // A size of zero would divide by zero; the scale then stays at 1.
    if (window.x > 0 && window.y > 0 && drawable.x > 0 && drawable.y > 0) {
        // Screen units for each pixel: a window of 800 with a framebuffer of 1600 gives 0.5, so
        // 1200 pixels need a width of 600.
        scale = glm::dvec2(window) / glm::dvec2(drawable);
    }
    // A recording may name any size; a window stays within what --size allows.
    const glm::ivec2 pixels = glm::clamp(framebufferSize, glm::ivec2(app::Options::kSmallestSide),
                                         glm::ivec2(app::Options::kLargestSide));
    const glm::dvec2 size = glm::dvec2(pixels) * scale;
    // Adding 0.5 before the cast rounds to the nearest unit; a plain cast would cut 599.9 to 599.
    glfwSetWindowSize(m_Window, static_cast<int>(size.x + 0.5), static_cast<int>(size.y + 0.5));
}

glm::ivec2 DesktopWindow::WindowSize() const {
    glm::ivec2 s(0);
    glfwGetWindowSize(m_Window, &s.x, &s.y);
    return s;
}

} // namespace drenchwick::desktop
