/*
 * Runs the game inside the page: Start creates the window, renderer, sound and play loop,
 * registers the browser's callbacks and hands Frame to its main loop. Touch and mouse handlers
 * turn CSS positions into canvas pixels for m_Feed, which the loop's before-step hook applies to
 * the engine's input unless an autopilot drives instead; keys and the gamepad write to that input
 * directly. Hiding or blurring the page pauses it, and the next touch, left click or key press
 * resumes it and is spent on that.
 */
#include "app/web/WebRunner.h"

#include "app/common/GameSession.h"
#include "app/desktop/InputMapping.h"
#include "app/web/WebStorage.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameAssets.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/Wallet.h"
#include "game/enemies/EnemyBase.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace drenchwick::web {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr const char* kFont = "/fonts/DejaVuSans-Bold.ttf"; // shipped with the page
constexpr double kPausedRedraw = 100.0;                     // milliseconds between frames while paused
// A phone's screen at its full pixel ratio can be ten million pixels; past this many the
// picture gains nothing a player sees and costs battery, so the canvas stops there.
constexpr double kMaxPixels = 2.6e6;

// clang-format off
EM_JS(void, JsPageReady, (), { if (window.drenchwickPage) window.drenchwickPage.ready(); });
// Browsers let sound start only inside a player's gesture; on a touch screen that is the
// finger lifting, which emscripten's own resume on touchstart misses.
EM_JS(void, JsResumeAudio, (), {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state === 'suspended') {
        AL.currentCtx.audioCtx.resume();
    }
});
// clang-format on

WebRunner* Of(void* self) {
    return static_cast<WebRunner*>(self);
}
} // namespace

WebRunner::WebRunner(app::GameSession& session, const app::Options& options, bool autopilot)
    : m_Session(&session), m_Options(options) {
    if (autopilot) {
        app::Autopilot::Mode mode = app::Autopilot::Mode::Drag;
        // Drag stays the mode unless Parse writes another one.
        app::Autopilot::Parse(options.autopilot, mode);
        m_Pilot.emplace(mode);
    }
}

// The main loop is cancelled first so no frame can run on a runner that is half gone. The session
// is not owned here, so its application must drop the pointer to m_Haptics, which dies with this
// object. The play loop and the sound go before the window.
WebRunner::~WebRunner() {
    emscripten_cancel_main_loop();
    m_Session->App().SetHaptics(nullptr);
    m_Loop.reset();
    m_Sound.reset();
    if (m_Window) {
        glfwDestroyWindow(m_Window);
        glfwTerminate();
    }
}

bool WebRunner::Start(std::string& error) {
    if (glfwInit() != GLFW_TRUE) {
        error = "the page cannot start its window system";
        return false;
    }
    glm::ivec2 size = FitCanvas();
    m_Window = glfwCreateWindow(size.x, size.y, "Drenchwick", nullptr, nullptr);
    if (!m_Window) {
        error = "This browser cannot show the game: it needs WebGL 2, which is turned off or missing here.";
        return false;
    }
    glfwMakeContextCurrent(m_Window);
    // OnKey is a static function with no user data argument, so it finds the runner through this
    // pointer.
    glfwSetWindowUserPointer(m_Window, this);
    glfwSetKeyCallback(m_Window, &WebRunner::OnKey);

    render::Renderer::Settings settings;
    // WebGL 2 takes shaders written in GLSL ES 3.00.
    settings.dialect = render::ShaderDialect::Es300;
    settings.fontPaths = {kFont};
    if (!m_Renderer.Init(settings)) {
        error = "The game's pictures cannot be drawn in this browser (its WebGL 2 refused the shaders).";
        return false;
    }
    engine::Application& app = m_Session->App();
    app.SetHaptics(&m_Haptics);
    m_Sound = std::make_unique<frontend::GameSound>(app);
    if (!m_Options.mute) {
        m_Sound->Start(); // silent until the first gesture lets the browser's audio run
    }
    frontend::PlayLoop::Settings loop;
    loop.pauseHint = "tap to go on";
    loop.touchStick = true;
    m_Loop = std::make_unique<frontend::PlayLoop>(app, m_Renderer, loop);
    // With a pilot the feed is not applied, so touches and clicks do not steer through it. Keys
    // still count, because OnKey sets them on the input itself.
    m_Loop->SetBeforeStep([this](engine::Application& a) {
        if (m_Pilot) {
            m_Pilot->BeforeFrame(a);
        } else {
            m_Feed.Apply(a.Input());
        }
    });

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebRunner::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebRunner::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebRunner::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebRunner::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebRunner::OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &WebRunner::OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, &WebRunner::OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebRunner::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebRunner::OnBlur);

    m_Loop->LoadScene(m_Session->StartSceneIndex(), size);
    // Taken after the scene is loaded, so the loading time is not part of the first frame's
    // elapsed time.
    m_Last = emscripten_get_now();
    // A rate of 0 runs the callback on the browser's animation frames. EM_FALSE lets this call
    // return; otherwise it would unwind the stack and Start would never report success.
    emscripten_set_main_loop_arg(&WebRunner::FrameCallback, this, 0, EM_FALSE);
    return true;
}

glm::ivec2 WebRunner::FitCanvas() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    // An element without layout measures 0 by 0; the floor of 1 keeps the divisions here and in
    // ToPixels defined.
    w = std::max(w, 1.0);
    h = std::max(h, 1.0);
    double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    // The picture has w * h * ratio squared pixels, so this root is the largest ratio within the
    // limit. A 1000 by 1000 canvas at ratio 3 would need 9 million pixels; it gets ratio 1.612 and
    // becomes 1612 by 1612.
    ratio = std::min(ratio, std::sqrt(kMaxPixels / (w * h)));
    glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(w * ratio))),
                      std::max(1, static_cast<int>(std::lround(h * ratio))));
    m_Css = glm::dvec2(w, h);
    // Setting a canvas's size clears it, even to the same size, so it is set only when it differs.
    if (pixels != m_Canvas) {
        emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
        m_Canvas = pixels;
    }
    return pixels;
}

// Scales CSS pixels to canvas pixels and flips y, which runs down in the page and up in the game.
// On an 800 by 600 canvas shown at 400 by 300, the CSS point (100, 50) becomes (200, 500).
glm::vec2 WebRunner::ToPixels(double cssX, double cssY) const {
    double sx = static_cast<double>(m_Canvas.x) / m_Css.x;
    double sy = static_cast<double>(m_Canvas.y) / m_Css.y;
    return glm::vec2(static_cast<float>(cssX * sx), static_cast<float>(m_Canvas.y - cssY * sy));
}

void WebRunner::FrameCallback(void* self) {
    Of(self)->Frame();
}

void WebRunner::Frame() {
    glm::ivec2 before = m_Canvas;
    glm::ivec2 size = FitCanvas();
    double now = emscripten_get_now();
    double elapsed = (now - m_Last) / 1000.0;
    // Updated before the early return below, so time spent in skipped paused frames does not pile
    // up into one long step after resuming.
    m_Last = now;
    m_Gamepad.Poll(m_Session->App().Input());
    m_Loop->SetPaused(m_Paused);
    // A paused frame is drawn again only when the canvas changed size, which cleared it, or when
    // the last paused drawing is 100 ms old.
    if (m_Paused && size == before && now - m_PausedDrawn < kPausedRedraw) {
        return; // the banner is up; the page keeps showing it
    }
    frontend::PlayLoop::Result result = m_Loop->Frame(elapsed, size);
    // The clock was read after FitCanvas, so this covers the gamepad poll and the loop's frame.
    // Skipped paused frames add nothing.
    m_BusyMs += emscripten_get_now() - now;
    if (result == frontend::PlayLoop::Result::Paused) {
        m_PausedDrawn = now;
    }
    // While the loop reports Waiting the page is not told it is ready. The first other result
    // tells it, once, and brings up the storage notice if one is due.
    if (result != frontend::PlayLoop::Result::Waiting && !m_Shown) {
        m_Shown = true;
        JsPageReady();
        WebStorage::SayIfNotLasting();
    }
}

// Hiding and blur can arrive together, so a second call does nothing. Forgetting the finger and
// the mouse button means their later moves and releases no longer match and are not taken for a
// live press.
void WebRunner::Pause() {
    if (m_Paused) {
        return;
    }
    m_Paused = true;
    m_Session->App().Input().ReleaseAll(); // what was held when the player left is let go
    m_Feed.Clear();
    m_Touch = -1;
    m_Mouse = false;
    // Far enough in the past for the next frame to pass the 100 ms test and draw the banner at
    // once.
    m_PausedDrawn = -1.0e9;
}

bool WebRunner::Resume() {
    if (!m_Paused) {
        return false;
    }
    m_Paused = false;
    return true;
}

void WebRunner::FirstGesture() {
    if (m_Gestured) {
        return;
    }
    m_Gestured = true;
    WebStorage::AskPersistence();
    JsResumeAudio();
}

EM_BOOL WebRunner::OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebRunner* self = Of(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event lists the other fingers on the screen too; only the changed ones caused it.
        if (!t.isChanged) {
            continue;
        }
        glm::vec2 at = self->ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (self->m_Touch != -1) {
                continue; // a second finger changes nothing
            }
            self->m_Touch = t.identifier;
            // A finger that ends a pause is still tracked, so its moves and its lift are swallowed
            // as well and the feed gets no release without a press.
            self->m_Swallow = self->Resume();
            if (!self->m_Swallow) {
                self->m_Feed.Press(at);
            }
        } else if (t.identifier == self->m_Touch) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                if (!self->m_Swallow) {
                    self->m_Feed.Move(at);
                }
                continue;
            }
            // What is left here is an end or a cancel. Both release the pointer and free m_Touch
            // for the next finger.
            if (!self->m_Swallow) {
                self->m_Feed.Release(at);
            }
            self->m_Touch = -1;
            self->m_Swallow = false;
        }
    }
    // Checked outside the loop, so the lift of a second, untracked finger counts as a gesture too.
    // A cancelled touch does not.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        self->FirstGesture();
    }
    return EM_TRUE; // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL WebRunner::OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebRunner* self = Of(userData);
    glm::vec2 at = self->ToPixels(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Moves are fed with no button down as well.
        self->m_Feed.Move(at);
        return EM_FALSE;
    }
    if (event->button != 0) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        self->FirstGesture();
        if (!self->Resume()) {
            // Set only for a press that reached the feed, so letting go after a click that resumed
            // the game feeds no release.
            self->m_Mouse = true;
            self->m_Feed.Press(at);
        }
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && self->m_Mouse) {
        self->m_Mouse = false;
        self->m_Feed.Release(at);
    }
    return EM_TRUE;
}

EM_BOOL WebRunner::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    // Becoming visible again does not resume; that takes a touch, click or key.
    if (event->hidden) {
        Of(userData)->Pause(); // the page saves itself as it hides
    }
    return EM_FALSE;
}

EM_BOOL WebRunner::OnBlur(int, const EmscriptenFocusEvent*, void* userData) {
    Of(userData)->Pause();
    return EM_FALSE;
}

void WebRunner::OnKey(GLFWwindow* window, int key, int, int action, int) {
    auto* self = static_cast<WebRunner*>(glfwGetWindowUserPointer(window));
    if (action == GLFW_REPEAT) {
        return;
    }
    if (action == GLFW_PRESS) {
        self->FirstGesture();
        // The key that resumes is not set as pressed. Its release still goes through below and
        // sets it to up.
        if (self->Resume()) {
            return;
        }
    }
    if (std::optional<engine::Key> k = desktop::InputMapping::KeyFromGlfw(key)) {
        self->m_Session->App().Input().SetKey(*k, action == GLFW_PRESS);
    }
}

// Also answers when Start failed or has not run: m_Loop and m_Sound are null then, and their
// entries read 0 or false or, for the stick, are left out.
std::string WebRunner::Status() const {
    engine::Application& app = m_Session->App();
    nlohmann::json s;
    s["frames"] = m_Loop ? m_Loop->Frames() : 0;
    s["paused"] = m_Paused;
    s["started"] = m_Loop && m_Loop->Starter().Started();
    s["steering"] = m_Loop && m_Loop->Steering();
    // Without a known position the entry is missing rather than zero.
    if (std::optional<engine::Vec3> p = app::RunReport::PlayerPosition(app)) {
        s["player"] = {p->x, p->y, p->z};
    }
    if (m_Loop) {
        const frontend::TouchStick& stick = m_Loop->Stick();
        s["stick"] = {{"visible", stick.Visible()},
                      {"base", {stick.Base().x, stick.Base().y}},
                      {"knob", {stick.Knob().x, stick.Knob().y}},
                      {"radius", stick.Radius()}};
    }
    s["canvas"] = {m_Canvas.x, m_Canvas.y};
    s["busy_ms"] = m_BusyMs;
    std::vector<EnemyBase*> enemies;
    app.ActiveScene().FindObjectsOfType(enemies);
    s["enemies"] = enemies.size();
    s["wallet"] = Wallet::GetCurrency(Currency::COIN);
    GameAssets assets = GameAssets::From(app.Resources());
    // The stored number counts from zero, so the first stage reads 1, and 0 means there is no
    // stage variable.
    s["stage"] = assets.currentStageNumber ? assets.currentStageNumber->Value() + 1 : 0;
    s["lasting_saves"] = WebStorage::Lasting();
    s["sound"] = m_Sound && m_Sound->Started();
    s["gestured"] = m_Gestured;
    return s.dump();
}

std::string WebRunner::ButtonAt(const std::string& name) const {
    engine::Button* button = engine::UiSystem::FindButton(m_Session->App().ActiveScene(), name);
    // The size test also guards the divisions below.
    if (!button || !engine::UiSystem::CanClick(*button) || m_Canvas.x <= 0 || m_Canvas.y <= 0) {
        return "null";
    }
    engine::Vec2 at = engine::UiSystem::ScreenCenter(*button);
    nlohmann::json j;
    // The inverse of ToPixels: on an 800 by 600 canvas shown at 400 by 300, a button centred at
    // (200, 500) gives x 100 and y 50.
    j["x"] = at.x * m_Css.x / m_Canvas.x;
    j["y"] = (m_Canvas.y - at.y) * m_Css.y / m_Canvas.y;
    return j.dump();
}

} // namespace drenchwick::web
