#pragma once

#include "app/common/Options.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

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
    // Where each run's summary goes (default: a line on stdout), and a call after every step;
    // a benchmark plays exactly what the program plays through these.
    void SetSummarySink(std::function<void(const nlohmann::ordered_json&)> sink) { m_Sink = std::move(sink); }
    void SetStepObserver(std::function<void(long long step)> observer) { m_Observer = std::move(observer); }
    long long Steps() const { return m_Steps; } // steps of 1/60 s played so far, menus included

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
    std::function<void(const nlohmann::ordered_json&)> m_Sink;
    std::function<void(long long)> m_Observer;
    long long m_Steps = 0;
};

} // namespace drenchwick::app
