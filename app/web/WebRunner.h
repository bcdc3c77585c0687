#pragma once

#include "app/common/Options.h"
#include "app/frontend/GameSound.h"
#include "app/frontend/PlayLoop.h"
#include "app/frontend/PointerFeed.h"
#include "app/headless/Autopilot.h"
#include "app/render/Renderer.h"
#include "app/web/VibrationHaptics.h"
#include "app/web/WebGamepad.h"

#include <emscripten/html5.h>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

struct GLFWwindow;

namespace drenchwick::app {
class GameSession;
}

namespace drenchwick::web {

// The game in a browser page: a WebGL2 canvas that fills the window at the device's pixel
// ratio, touch and mouse as the game's pointer (the first finger only), keys through GLFW,
// sound from the first touch on, and a pause while the page is hidden or loses focus that
// the next touch ends. The browser calls it once a frame; it only feeds input and draws.
class WebRunner {
public:
    WebRunner(app::GameSession& session, const app::Options& options, bool autopilot);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    bool Start(std::string& error); // the context, the renderer, the events and the frame callback
    std::string Status() const;     // JSON of what a test or a curious player may ask
    // Where a tap would press the named button, in the page's CSS pixels from the top-left,
    // as JSON ({"x":…,"y":…}), or "null" while it cannot be pressed.
    std::string ButtonAt(const std::string& name) const;

private:
    static void FrameCallback(void* self);
    void Frame();
    glm::ivec2 FitCanvas(); // the canvas's pixels to its shown size times the pixel ratio
    glm::vec2 ToPixels(double cssX, double cssY) const;
    void Pause();
    bool Resume(); // true when it did: the touch that resumed is spent on it
    void FirstGesture();

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);

    app::GameSession* m_Session;
    app::Options m_Options;
    GLFWwindow* m_Window = nullptr;
    render::Renderer m_Renderer;
    std::unique_ptr<frontend::PlayLoop> m_Loop;
    WebGamepad m_Gamepad;
    std::unique_ptr<frontend::GameSound> m_Sound;
    std::optional<app::Autopilot> m_Pilot; // the page plays itself (?autopilot=drag)
    frontend::PointerFeed m_Feed;
    VibrationHaptics m_Haptics;
    glm::ivec2 m_Canvas{0};
    glm::dvec2 m_Css{1.0};
    long m_Touch = -1;      // the finger that is the pointer, or -1
    bool m_Swallow = false; // that finger resumed the game: it presses nothing
    bool m_Mouse = false;   // the mouse button is the pointer
    bool m_Paused = false;
    bool m_Gestured = false; // the first touch, click or key came
    bool m_Shown = false;    // the first frame is on the screen
    double m_Last = 0.0;     // milliseconds
    double m_PausedDrawn = -1.0e9;
    double m_BusyMs = 0.0; // time spent in the frames' own work, for the page benchmark
};

} // namespace drenchwick::web
