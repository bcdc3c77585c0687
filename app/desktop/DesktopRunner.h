#pragma once

#include "app/common/Options.h"

#include <string>

namespace drenchwick::app {
class GameSession;
class InputRecorder;
class InputReplay;
} // namespace drenchwick::app

namespace drenchwick::desktop {

// The game in a window: fixed 1/60 s steps fed from the real frame time, the renderer at
// the drawing point of the frame, sound, and a pause while the window is in the background.
// It only feeds input and draws; the game decides everything else.
class DesktopRunner {
public:
    DesktopRunner(app::GameSession& session, const app::Options& options)
        : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code

    // Writes every step's input to `recorder` (still closed), from this save onwards.
    void SetRecorder(app::InputRecorder* recorder, std::string startingSave) {
        m_Recorder = recorder;
        m_StartingSave = std::move(startingSave);
    }
    void SetReplay(app::InputReplay* replay) { m_Replay = replay; } // plays it back, to be watched

private:
    app::GameSession* m_Session;
    app::Options m_Options;
    app::InputRecorder* m_Recorder = nullptr;
    std::string m_StartingSave;
    app::InputReplay* m_Replay = nullptr;
};

} // namespace drenchwick::desktop
