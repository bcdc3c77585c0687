/*
 * Opens the window, starts the renderer and the sound, loads the scene and loops until the window
 * is closed or a signal asks for the end. A pass of the loop gathers events first, then gives the
 * measured time to PlayLoop, whose result decides between showing a frame and sleeping. With a
 * replay, the recorded size replaces the window's and the window's saved settings are neither
 * restored nor remembered. The exit code is 2 without a window, 1 for a later failure and 0
 * otherwise.
 */
#include "app/desktop/DesktopRunner.h"

#include "app/common/GameSession.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/SaveWarningOverlay.h"
#include "app/desktop/WindowSettings.h"
#include "app/desktop/WindowTape.h"
#include "app/frontend/GameSound.h"
#include "app/frontend/PlayLoop.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include "app/replay/InputReplay.h"

#include <csignal>
#include <cstdio>
#include <memory>

namespace drenchwick::desktop {

namespace {
// A volatile sig_atomic_t is what a signal handler may portably write, so the handler just sets it
// and the loop does the work of ending.
volatile std::sig_atomic_t g_QuitRequested = 0;
extern "C" void RequestQuit(int) {
    g_QuitRequested = 1;
}

constexpr double kPausedRedraw = 0.1; // seconds between frames while paused

// The last frame again, off-screen at the window's size, written as a PNG.
bool WriteFrame(render::Renderer& renderer, engine::Application& app, const std::string& path) {
    auto w = static_cast<int>(app.ScreenSize().x), h = static_cast<int>(app.ScreenSize().y);
    render::RenderTarget target;
    if (w <= 0 || h <= 0 || !target.Create(w, h)) {
        return false;
    }
    target.Bind();
    renderer.Render(app);
    // Read while the target is still bound; the window's own framebuffer is bound again before the
    // slow file writing.
    std::vector<std::uint8_t> pixels = render::RenderTarget::ReadPixels(w, h);
    render::RenderTarget::BindDefault();
    return render::PngFile::Write(path, w, h, pixels);
}
// SIGTERM and Ctrl-C ask the loop to end while it runs; the defaults come back after.
struct QuitSignals {
    // Tied to the object's life, so each return from Run puts the default handling back.
    QuitSignals() {
        std::signal(SIGTERM, &RequestQuit);
        std::signal(SIGINT, &RequestQuit);
    }
    ~QuitSignals() {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
};
} // namespace

int DesktopRunner::Run() {
    // Before anything slow: a close asked for while the window starts still ends the program
    // through its own exit path, with the progress and the window's place saved.
    QuitSignals signals;
    std::string error;
    std::unique_ptr<DesktopWindow> window =
        DesktopWindow::Open(WindowSettings::OpeningSize(m_Options), true, error);
    if (!window) {
        std::fprintf(stderr,
                     "drenchwick: cannot open a window (%s); run with --headless to play without one\n",
                     error.c_str());
        return 2;
    }
    engine::Application& app = m_Session->App();
    int exitCode = 0;
    {
        // Created after the window and so destroyed before it, on the early returns too: its GL
        // objects need the window's context to be released.
        render::Renderer renderer;
        if (!renderer.Init(render::Renderer::Settings{})) {
            std::fprintf(stderr, "drenchwick: the renderer cannot start (see the log)\n");
            return 1;
        }
        frontend::GameSound sound(app);
        if (!m_Options.mute) {
            sound.Start();
        }
        // The music starts with the application's start-up list, when the scene first loads.

        window->FeedInput(&app.Input());
        // A replay's window keeps the recorded size and the panel the recorded rows.
        if (!m_Replay) {
            WindowSettings::Restore(*window, m_Options);
        }
        frontend::PlayLoop loop(app, renderer, frontend::PlayLoop::Settings{});
        loop.SetAfterDraw([&](glm::vec2 screen) {
            // Asked again at each drawn frame, so the warning appears once saving fails and goes
            // when neither condition holds.
            if (!m_Session->SaveProblem().empty() || !m_Session->ProgressSaved()) {
                SaveWarningOverlay::Draw(renderer, screen, m_Options.dataDir);
            }
        });
        if (m_Replay) {
            // The recorded screen size and not the window's, so the layout under the recorded
            // pointer positions is the same.
            const glm::vec2 screen(m_Replay->Header().width, m_Replay->Header().height);
            loop.LoadScene(m_Session->StartSceneIndex(), glm::ivec2(screen));
        } else {
            loop.LoadScene(m_Session->StartSceneIndex(), window->FramebufferSize());
        }
        WindowTape tape(*m_Session, m_Options, *window);
        if (m_Replay) {
            // A replay comes first: if a recorder is set as well, nothing is recorded.
            tape.Play(loop, *m_Replay);
        } else if (m_Recorder && !tape.Record(loop, app, *m_Recorder, m_StartingSave)) {
            window->FeedInput(nullptr);
            return 1;
        }

        // Read after the loading, so the seconds spent there are not handed to the first frame as
        // time to catch up.
        double last = DesktopWindow::Now();
        while (!window->ShouldClose() && !g_QuitRequested) {
            window->PollEvents();
            window->PollGamepad();
            if (!m_Replay) {
                WindowSettings::Follow(*window);
            }
            glm::ivec2 size = window->FramebufferSize();
            double now = DesktopWindow::Now();
            double elapsed = now - last;
            // Moved on before the minimised check, so time spent minimised is dropped and not
            // played back in a burst when the window returns.
            last = now;
            if (size.x <= 0 || size.y <= 0) {
                window->WaitEvents(kPausedRedraw); // minimised: nothing to draw into
                continue;
            }
            loop.SetPaused(!window->Focused());
            switch (loop.Frame(elapsed, size)) {
            case frontend::PlayLoop::Result::Paused:
                window->SwapBuffers();
                // An event ends the wait early, so the window answers at once although it redraws
                // only about ten times a second.
                window->WaitEvents(kPausedRedraw);
                break;
            case frontend::PlayLoop::Result::Waiting:
                // Sleeps for what is missing to the next step: with a step of 16.7 ms and 10 ms
                // gathered, 6.7 ms. No frame was made, so there is no swap.
                window->WaitEvents(frontend::FrameStepper::kStep - loop.Backlog());
                break;
            case frontend::PlayLoop::Result::Stepped:
                window->SwapBuffers();
                break;
            }
        }

        // Unhooked first, so no event of the closing window reaches the game. The window itself
        // stays open, as Remember still has to read its place.
        window->FeedInput(nullptr);
        if (!m_Replay) {
            WindowSettings::Remember(*window);
        }
        loop.Finish();
        // A failure here or below sets the code and goes on, so one output that cannot be written
        // does not cost the others.
        if (!tape.Finish()) {
            exitCode = 1;
        }
        if (!m_Options.exitReport.empty() && !loop.Report().Write(m_Options.exitReport)) {
            exitCode = 1;
        }
        if (!m_Options.exitScreenshot.empty() && !WriteFrame(renderer, app, m_Options.exitScreenshot)) {
            std::fprintf(stderr, "drenchwick: cannot write %s\n", m_Options.exitScreenshot.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}

} // namespace drenchwick::desktop
