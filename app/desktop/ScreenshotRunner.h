#pragma once

#include "app/common/Options.h"

namespace drenchwick::app {
class GameSession;
}

namespace drenchwick::desktop {

// --screenshot: plays a scripted start (the menu, play through its button, then the
// autopilot) for a number of frames at 1/60 s each, rendering every one, and writes
// the last as a PNG. It draws in a hidden window when there is a display, else through EGL.
class ScreenshotRunner {
public:
    ScreenshotRunner(app::GameSession& session, const app::Options& options)
        : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code

private:
    app::GameSession* m_Session;
    app::Options m_Options;
};

} // namespace drenchwick::desktop
