#include "app/desktop/DesktopRunner.h"

#include "app/audio/OpenAlBackend.h"
#include "app/common/GameSession.h"
#include "app/common/PlayStarter.h"
#include "app/common/RunReport.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/FrameStepper.h"
#include "app/desktop/PauseOverlay.h"
#include "app/desktop/SaveWarningOverlay.h"
#include "app/desktop/WindowSettings.h"
#include "app/render/ColorVision.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/data/GameSettings.h"

#include <csignal>
#include <cstdio>
#include <memory>

namespace drenchwick::desktop {

namespace {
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
    std::vector<std::uint8_t> pixels = render::RenderTarget::ReadPixels(w, h);
    render::RenderTarget::BindDefault();
    return render::PngFile::Write(path, w, h, pixels);
}
} // namespace

int DesktopRunner::Run() {
    // Before the window shows: a request to quit while the renderer starts still ends cleanly.
    std::signal(SIGTERM, &RequestQuit);
    std::signal(SIGINT, &RequestQuit);
    std::string error;
    std::unique_ptr<DesktopWindow> window =
        DesktopWindow::Open(WindowSettings::OpeningSize(m_Options), true, error);
    if (!window) {
        std::fprintf(stderr,
                     "drenchwick: cannot open a window (%s); run with --headless to play without one\n",
                     error.c_str());
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        return 2;
    }
    engine::Application& app = m_Session->App();
    int exitCode = 0;
    {
        render::Renderer renderer;
        if (!renderer.Init(render::Renderer::Settings{})) {
            std::fprintf(stderr, "drenchwick: the renderer cannot start (see the log)\n");
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            return 1;
        }
        std::unique_ptr<audio::OpenAlBackend> sound;
        audio::SoundBank bank;
        if (!m_Options.mute) {
            bank = audio::SoundBank::Synthesized();
            sound = audio::OpenAlBackend::Open(bank);
            app.SetAudioBackend(sound.get());
        }
        // The music starts with the application's start-up list, when the scene first loads.

        window->FeedInput(&app.Input());
        WindowSettings::Restore(*window, m_Options);
        bool drawThisStep = false;
        app.SetDrawHook([&](engine::Application& a) {
            if (drawThisStep) {
                renderer.Render(a);
                if (!m_Session->SaveProblem().empty() || !m_Session->ProgressSaved()) {
                    SaveWarningOverlay::Draw(renderer, glm::vec2(window->FramebufferSize()),
                                             m_Options.dataDir);
                }
            }
        });
        glm::ivec2 size = window->FramebufferSize();
        app.SetScreenSize(engine::Vec2(size));
        app.LoadScene(m_Session->StartSceneIndex());

        app::PlayStarter starter(app::PlayStarter::Mode::Player);
        app::RunReport report;
        FrameStepper stepper;
        long long frames = 0;
        bool startMarked = false;
        bool paused = false;
        double last = DesktopWindow::Now();
        while (!window->ShouldClose() && !g_QuitRequested) {
            window->PollEvents();
            window->PollGamepad();
            WindowSettings::Follow(*window);
            render::ColorVision::SetColorBlindSafe(GameSettings::Current().colorBlindPalette);
            size = window->FramebufferSize();
            double now = DesktopWindow::Now();
            double elapsed = now - last;
            last = now;
            if (size.x <= 0 || size.y <= 0) {
                window->WaitEvents(kPausedRedraw); // minimised: nothing to draw into
                continue;
            }
            app.SetScreenSize(engine::Vec2(size));

            if (paused != !window->Focused()) {
                paused = !window->Focused();
                app.SetApplicationPaused(paused);
                app.Audio().SetPaused(paused);
                stepper.Reset();
            }
            if (paused) {
                renderer.Render(app); // the scene as it stands; no time passes
                PauseOverlay::Draw(renderer, glm::vec2(size));
                window->SwapBuffers();
                window->WaitEvents(kPausedRedraw);
                continue;
            }

            int steps = stepper.Advance(elapsed);
            if (steps == 0) {
                window->WaitEvents(FrameStepper::kStep - stepper.Backlog());
                continue;
            }
            for (int i = 0; i < steps; ++i) {
                drawThisStep = i == steps - 1; // only the last step of a catch-up is seen
                report.CountInput(app.Input());
                app.Tick(static_cast<float>(FrameStepper::kStep));
                ++frames;
                starter.AfterFrame(app);
                // The run starts inside a frame (the button's click), so look after each one.
                if (starter.Started() && !startMarked) {
                    startMarked = true;
                    report.MarkStart(app, app::PlayStarter::Describe(starter.StartedBy()));
                }
            }
            window->SwapBuffers();
        }

        window->FeedInput(nullptr);
        WindowSettings::Remember(*window);
        app.SetDrawHook(nullptr);
        report.MarkEnd(app, frames);
        if (!m_Options.exitReport.empty() && !report.Write(m_Options.exitReport)) {
            exitCode = 1;
        }
        if (!m_Options.exitScreenshot.empty() && !WriteFrame(renderer, app, m_Options.exitScreenshot)) {
            std::fprintf(stderr, "drenchwick: cannot write %s\n", m_Options.exitScreenshot.c_str());
            exitCode = 1;
        }
        app.SetAudioBackend(nullptr);
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    return exitCode;
}

} // namespace drenchwick::desktop
