#pragma once

#include "app/common/Options.h"

namespace drenchwick::app {
class GameSession;
}

namespace drenchwick::desktop {

// The game in a window: fixed 1/60 s steps fed from the real frame time, the renderer at
// the drawing point of the frame, sound, and a pause while the window is in the background.
// It only feeds input and draws; the game decides everything else.
class DesktopRunner {
public:
    DesktopRunner(app::GameSession& session, const app::Options& options)
        : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code

private:
    app::GameSession* m_Session;
    app::Options m_Options;
};

} // namespace drenchwick::desktop
