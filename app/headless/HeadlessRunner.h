#pragma once

#include "app/common/Options.h"

#include <string>

namespace drenchwick::app {

class GameSession;

// Plays a whole run with no window at a fixed step of 1/60 s and describes it in one JSON line.
class HeadlessRunner {
public:
    HeadlessRunner(GameSession& session, const Options& options) : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code; the summary goes to stdout

private:
    GameSession* m_Session;
    Options m_Options;
};

} // namespace drenchwick::app
