#pragma once

#include "app/common/Options.h"
#include "app/common/RunWatcher.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Application;
}

namespace drenchwick::app {
class GameSession;
class InputRecorder;
class InputReplay;
} // namespace drenchwick::app

namespace drenchwick::frontend {
class PlayLoop;
}

namespace drenchwick::desktop {

class DesktopWindow;

// A window session on tape: recorded step by step as the player plays, or played back from a
// recording with the player's input shut out. The window runs whole fixed steps of 1/60 s
// from an accumulator, so the steps it took, each with its input, are the whole run. Either way each run that
// ends is described on stdout in the headless runner's summary line, and runs that pass the time limit end as
// timeouts, so the same recording gives the same summaries in the window and headless.
class WindowTape {
public:
    WindowTape(const app::GameSession& session, const app::Options& options, DesktopWindow& window)
        : m_Options(options), m_Window(&window), m_Watcher(session, options.maxSeconds) {}

    // Once the first scene is laid out: writes the header and records every step from the
    // first. False, said on stderr, when the file cannot be written.
    bool Record(frontend::PlayLoop& loop, engine::Application& app, app::InputRecorder& recorder,
                const std::string& startingSave);
    // Feeds the replay's input instead of the player's; the window closes when it is over.
    void Play(frontend::PlayLoop& loop, app::InputReplay& replay);
    // When the window has closed; false when the recording could not be written in full.
    bool Finish();

private:
    void Describe(); // the run that just ended, on stdout
    void EndRecording();

    app::Options m_Options;
    DesktopWindow* m_Window;
    app::RunWatcher m_Watcher;
    app::InputRecorder* m_Recorder = nullptr;
    app::InputReplay* m_Replay = nullptr;
    glm::vec2 m_Screen{0.0f}; // the screen the replay lays out for
    int m_Runs = 0;           // runs described so far
    bool m_Over = false;      // the replay reached its end
    bool m_Failed = false;
};

} // namespace drenchwick::desktop
