#pragma once

#include "app/common/Options.h"

#include <string>

namespace engine {
class Application;
}

namespace drenchwick::app {

class Autopilot;
class GameSession;
class InputRecorder;
class InputReplay;
class RunWatcher;

// Plays runs with no window at a fixed step of 1/60 s through the game's own screens: the
// menu's play button, the run, the end screen's button to the next stage or a retry, the
// reload, the menu again. Each run is described in one JSON line on stdout.
class HeadlessRunner {
public:
    HeadlessRunner(GameSession& session, const Options& options) : m_Session(&session), m_Options(options) {}
    int Run(); // the process exit code

    void SetRecorder(InputRecorder* recorder) { m_Recorder = recorder; } // writes every step's input
    void SetReplay(InputReplay* replay) { m_Replay = replay; } // feeds input instead of the autopilot

private:
    enum class Outcome {
        Done,    // as far as asked
        Failed,  // the game never got there: said on stderr
        Stopped, // the replay's recording ended first
    };
    // One run from the menu of a freshly loaded scene to the end screen.
    Outcome PlayOne(engine::Application& app, Autopilot& pilot);
    int RunLab(engine::Application& app); // the merge laboratory through its scripted clicks
    Outcome WaitForReload(engine::Application& app, Autopilot& pilot, int loadsBefore);
    // One step of 1/60 s, the pilot may sit it out; false, with no step, once the replay has ended.
    bool Step(engine::Application& app, Autopilot* pilot);

    GameSession* m_Session;
    Options m_Options;
    InputRecorder* m_Recorder = nullptr;
    InputReplay* m_Replay = nullptr;
    RunWatcher* m_Watcher = nullptr; // while Run plays
};

} // namespace drenchwick::app
