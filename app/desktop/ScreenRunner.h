#pragma once

#include "app/common/Options.h"

namespace drenchwick::app {
class GameSession;
}

namespace drenchwick::desktop {

// --screen NAME: brings the game to one screen with sample data, then writes its picture
// (--screenshot, off-screen through EGL when there is no display) and its layout
// (--layout-report, one JSON line per visible widget; needs no graphics at all).
class ScreenRunner {
public:
    ScreenRunner(app::GameSession& session, const app::Options& options)
        : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code

    // Where --screen keeps its sample save when no --data-dir was given, so a player's own
    // progress is never touched; empty if no such folder could be made.
    static std::string ThrowawayDataDir();

private:
    int Picture();
    bool Stage(std::string& error);

    app::GameSession* m_Session;
    app::Options m_Options;
};

} // namespace drenchwick::desktop
