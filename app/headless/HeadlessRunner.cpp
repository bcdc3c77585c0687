/*
 * Plays the game step by step without a window and turns the result into an exit code. Run loads
 * the start scene, then alternates PlayOne, which steps until the watcher reports a finished run,
 * with WaitForReload, which steps until the scene load count changes. Both go through Step, which
 * puts the input in place, records it, ticks the game and lets the watcher look. The lab scene
 * bypasses all of that and ticks the application itself.
 */
#include "app/headless/HeadlessRunner.h"

#include "app/common/GameSession.h"
#include "app/common/LabRun.h"
#include "app/common/RunWatcher.h"
#include "app/headless/Autopilot.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplay.h"
#include "engine/app/Application.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace drenchwick::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// Counted in game time, not on the clock: 120 s at 1/60 s is 7200 steps. The wait for a run to
// start and the wait for the reload each get the full amount.
constexpr double kMenuPatience = 120.0; // seconds the menu and the end screen may take

} // namespace

int HeadlessRunner::Run() {
    if (!m_Session->SaveProblem().empty()) {
        // A run whose progress is lost is worth nothing to a script: say so before playing.
        std::fprintf(stderr, "drenchwick: %s; nothing was played\n", m_Session->SaveProblem().c_str());
        return 1;
    }
    engine::Application& app = m_Session->App();
    if (m_Options.scene == "lab") {
        return RunLab(app);
    }
    Autopilot::Mode mode = Autopilot::Mode::Drag;
    Autopilot::Parse(m_Options.autopilot, mode);
    Autopilot pilot(mode);
    // Lives on this stack frame while Step and PlayOne reach it through m_Watcher, so the pointer
    // is set before the first step and cleared before the returns below.
    RunWatcher watcher(*m_Session, m_Options.maxSeconds);
    m_Watcher = &watcher;

    if (m_Replay) {
        app.SetScreenSize({m_Replay->Header().width, m_Replay->Header().height});
    }
    app.LoadScene(m_Session->StartSceneIndex());
    // Gives the watcher a look at the scene before PlayOne asks whether it follows a run. With a
    // replay this step still takes recorded input, as the null pilot matters only without one.
    Outcome outcome = Step(app, nullptr) ? Outcome::Done : Outcome::Stopped; // the menu shows
    for (int run = 1; run <= m_Options.runs && outcome == Outcome::Done; ++run) {
        outcome = PlayOne(app, pilot);
        if (outcome == Outcome::Done) {
            if (m_Sink) {
                m_Sink(watcher.Summary());
            } else {
                std::printf("%s\n", watcher.Summary().dump().c_str());
                std::fflush(stdout);
            }
            // The last run needs no reload: three runs mean three calls of PlayOne and two waits.
            if (run < m_Options.runs) {
                outcome = WaitForReload(app, pilot, app.SceneLoadCount());
            }
        }
    }
    m_Watcher = nullptr;
    if (outcome == Outcome::Failed) {
        return 1;
    }
    if (outcome == Outcome::Stopped) {
        std::fprintf(stderr, "drenchwick: the recording ends here, before the run it was in finished\n");
    }
    // Reached after Stopped as well as Done, so a recording that runs out still exits with 0 if
    // the progress was saved.
    if (!m_Session->FinishSaving() || !m_Session->ProgressSaved()) {
        // Said in the log when it happened; the exit code must not call the runs a success.
        std::fprintf(stderr,
                     "drenchwick: progress could not be saved to %s; what these runs earned is lost\n",
                     m_Session->PreferencesPath().c_str());
        return 1;
    }
    return 0;
}

HeadlessRunner::Outcome HeadlessRunner::PlayOne(engine::Application& app, Autopilot& pilot) {
    RunWatcher& watcher = *m_Watcher;
    if (!watcher.Following()) {
        std::fprintf(stderr, "error: the game scene has no run controller\n");
        return Outcome::Failed;
    }
    // WaitForReload turned this on after the previous run; left on, the pilot could leave the end
    // screen before the second loop sees the run as finished.
    pilot.SetLeaveEndScreen(false);
    const long long menuFrames = static_cast<long long>(std::ceil(kMenuPatience / kStep));
    for (long long frame = 0; frame < menuFrames && !watcher.Started(); ++frame) {
        if (!Step(app, &pilot)) {
            return Outcome::Stopped;
        }
    }
    if (!watcher.Started()) {
        std::fprintf(stderr, "error: the menu never started a run\n");
        return Outcome::Failed;
    }
    // The watcher ends a run at the time limit; the delayed end follows within seconds.
    const long long maxFrames = static_cast<long long>(std::ceil((m_Options.maxSeconds + 10.0) / kStep));
    // With a limit of 300 s, maxFrames is 18600, which is 310 s of steps.
    for (long long frame = 0; frame < maxFrames && !watcher.Finished(); ++frame) {
        if (!Step(app, &pilot)) {
            return Outcome::Stopped;
        }
    }
    if (!watcher.Finished()) {
        std::fprintf(stderr, "error: the run did not reach its delayed end\n");
        return Outcome::Failed;
    }
    return Outcome::Done;
}

int HeadlessRunner::RunLab(engine::Application& app) {
    ClickScript script;
    std::string error;
    if (!LabRun::LoadClicks(m_Options, script, error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 2;
    }
    // The clicks are pixels of the --size screen.
    app.SetScreenSize(
        engine::Vec2(static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)));
    app.LoadScene(m_Session->StartSceneIndex());
    const int frames = LabRun::FrameCount(m_Options, script);
    // Frames count from 1 for the script, and its clicks go in before the tick so that the same
    // frame acts on them.
    for (int frame = 1; frame <= frames; ++frame) {
        script.BeforeFrame(app.Input(), frame);
        app.Tick(kStep);
    }
    std::printf("%s\n", LabRun::Summary(app, frames, script).dump().c_str());
    return 0;
}

bool HeadlessRunner::Step(engine::Application& app, Autopilot* pilot) {
    if (m_Replay && m_Replay->Ended()) {
        return false;
    }
    // A replay wins over a pilot, which is then never asked. Apply is given the current screen
    // size and may change it, so the size goes back to the application before the tick.
    if (m_Replay) {
        engine::Vec2 screen = app.ScreenSize();
        m_Replay->Apply(app.Input(), screen);
        app.SetScreenSize(screen);
    } else if (pilot) {
        pilot->BeforeFrame(app);
    }
    // Taken once the input is in place and before the tick uses it, so the recording holds what
    // the game saw in this step.
    if (m_Recorder) {
        m_Recorder->Capture(app.Input(), app.ScreenSize());
    }
    app.Tick(kStep);
    m_Watcher->AfterStep(app);
    ++m_Steps;
    if (m_Observer) {
        m_Observer(m_Steps);
    }
    return true;
}

HeadlessRunner::Outcome HeadlessRunner::WaitForReload(engine::Application& app, Autopilot& pilot,
                                                      int loadsBefore) {
    pilot.SetLeaveEndScreen(true);
    const long long frames = static_cast<long long>(std::ceil(kMenuPatience / kStep));
    for (long long frame = 0; frame < frames && app.SceneLoadCount() == loadsBefore; ++frame) {
        if (!Step(app, &pilot)) {
            return Outcome::Stopped;
        }
    }
    if (app.SceneLoadCount() == loadsBefore) {
        std::fprintf(stderr, "error: the end screen never led to the next run\n");
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace drenchwick::app
