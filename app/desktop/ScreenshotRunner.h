#pragma once

#include "app/common/Options.h"

namespace engine {
class Application;
}

namespace drenchwick::app {
class GameSession;
}

namespace drenchwick::render {
class Renderer;
class RenderTarget;
} // namespace drenchwick::render

namespace drenchwick::desktop {

// --screenshot: plays a scripted start (the menu, play through its button, then the
// autopilot) for a number of frames at 1/60 s each, rendering every one, and writes
// the last as a PNG (with --scene lab: the laboratory through its --clicks). It draws in a hidden window when
// there is a display, else through EGL.
class ScreenshotRunner {
public:
    ScreenshotRunner(app::GameSession& session, const app::Options& options)
        : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code

private:
    // The merge laboratory through its scripted clicks, then the picture.
    int Lab(engine::Application& app, render::Renderer& renderer, render::RenderTarget& target);

    app::GameSession* m_Session;
    app::Options m_Options;
};

} // namespace drenchwick::desktop
