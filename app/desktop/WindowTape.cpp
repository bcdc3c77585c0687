/*
 * Ties a recorder or a replay to the play loop through its per-step hooks, so input is captured or
 * fed in before a step and finished runs are noticed after it. The hooks capture this object,
 * which therefore has to outlive the stepping. A count of finished runs is compared with the
 * requested number to decide when to end. Finish comes last: it closes a recording that is still
 * open and returns the failure flag.
 */
#include "app/desktop/WindowTape.h"

#include "app/desktop/DesktopWindow.h"
#include "app/frontend/PlayLoop.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplay.h"
#include "app/replay/ReplaySetup.h"
#include "engine/app/Application.h"

#include <cstdio>

namespace drenchwick::desktop {

bool WindowTape::Record(frontend::PlayLoop& loop, engine::Application& app, app::InputRecorder& recorder,
                        const std::string& startingSave) {
    std::string error;
    if (!recorder.Open(m_Options.record, app::RecordingHeader(m_Options, app, startingSave), error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return false;
    }
    // Set only once the file is open, so after a failed Record, Finish finds no recorder to close.
    m_Recorder = &recorder;
    // The window's size goes on tape as it changes: it lays the screens out, and so decides
    // what a click hits.
    loop.SetBeforeStep([this](engine::Application& a) { m_Recorder->Capture(a.Input(), a.ScreenSize()); });
    loop.SetAfterStep([this](engine::Application& a) {
        if (m_Recorder->IsOpen() && m_Watcher.AfterStep(a)) {
            Describe();
            // With runs at 2, the file closes right after the step that ends the second run. The
            // count is at least 1 here, so a setting of 0 never matches and recording goes on
            // until Finish.
            if (m_Runs == m_Options.runs) {
                EndRecording();
            }
        }
    });
    return true;
}

void WindowTape::EndRecording() {
    std::string error;
    if (!m_Recorder->Close(error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        m_Failed = true;
        return;
    }
    std::fprintf(stderr, "drenchwick: %d run(s) recorded in %s; what follows is not recorded\n", m_Runs,
                 m_Recorder->Path().c_str());
}

void WindowTape::Play(frontend::PlayLoop& loop, app::InputReplay& replay) {
    m_Replay = &replay;
    m_Screen = {replay.Header().width, replay.Header().height};
    m_Window->FeedInput(nullptr);
    m_Window->WatchOnly();
    loop.SetBeforeStep([this](engine::Application& a) {
        // Apply works on a copy, so a size change on the tape shows up as a difference and the
        // window is resized only then.
        glm::vec2 screen = m_Screen;
        m_Replay->Apply(a.Input(), screen);
        if (screen != m_Screen) {
            m_Screen = screen;
            m_Window->Resize(glm::ivec2(screen));
        }
        // The recorded size, whatever the window got: the layout must be the recorded one.
        a.SetScreenSize(m_Screen);
    });
    loop.SetAfterStep([this, &loop](engine::Application& a) {
        if (m_Watcher.AfterStep(a)) {
            Describe();
            m_Over = m_Runs == m_Options.runs;
        }
        // Skipped when the last wanted run ended on this very step, so a complete replay is not
        // reported as cut short.
        if (!m_Over && m_Replay->Ended()) {
            std::fprintf(stderr, "drenchwick: the recording ends here, before the run it was in finished\n");
            m_Over = true;
        }
        if (m_Over) {
            // The close request alone would not end a catch-up frame; this keeps its remaining
            // steps from running.
            loop.StopStepping();
            m_Window->RequestClose();
        }
    });
}

void WindowTape::Describe() {
    ++m_Runs;
    std::printf("%s\n", m_Watcher.Summary().dump().c_str());
    std::fflush(stdout);
}

bool WindowTape::Finish() {
    if (m_Replay && !m_Over) {
        std::fprintf(stderr, "drenchwick: the replay was stopped after %lld steps, before its end\n",
                     m_Replay->Step());
    }
    if (m_Recorder && m_Recorder->IsOpen()) {
        std::string error;
        if (!m_Recorder->Close(error)) {
            std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
            m_Failed = true;
        }
    }
    return !m_Failed;
}

} // namespace drenchwick::desktop
