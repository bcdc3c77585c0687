/*
 * Plays the game for a fixed number of frames without a visible window and saves the final image
 * as a PNG. Run sets up the context, renderer and target, installs a draw hook that renders into
 * the target, and loads the start scene. It then either hands over to Lab, which replays scripted
 * clicks, or lets a starter begin a run and an autopilot play it. The hook refers to locals of
 * Run, so both paths remove it before returning.
 */
#include "app/desktop/ScreenshotRunner.h"

#include "app/common/GameSession.h"
#include "app/common/LabRun.h"
#include "app/common/PlayStarter.h"
#include "app/common/RunReport.h"
#include "app/desktop/OffscreenContext.h"
#include "app/desktop/SaveWarningOverlay.h"
#include "app/frontend/FrameStepper.h"
#include "app/headless/Autopilot.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"

#include <cstdio>
#include <memory>

namespace drenchwick::desktop {

int ScreenshotRunner::Run() {
    // A context first, kept until the renderer is gone.
    std::unique_ptr<OffscreenContext> context =
        OffscreenContext::Open(glm::ivec2(m_Options.width, m_Options.height));
    if (!context) {
        return 1;
    }
    {
        // The renderer and the target live in this inner block so that they are gone before the
        // context is.
        render::Renderer renderer;
        render::RenderTarget target;
        if (!renderer.Init(render::Renderer::Settings{}) ||
            !target.Create(m_Options.width, m_Options.height)) {
            std::fprintf(stderr, "drenchwick: the renderer cannot start (see the log)\n");
            return 1;
        }
        engine::Application& app = m_Session->App();
        app.SetScreenSize(
            engine::Vec2(static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)));
        // Installed before the scene is loaded. It binds the target on each call, so a frame lands
        // there whatever was bound before.
        app.SetDrawHook([&](engine::Application& a) {
            target.Bind();
            renderer.Render(a);
            // The warning is part of the picture when saving has a known problem or the progress
            // has not been saved.
            if (!m_Session->SaveProblem().empty() || !m_Session->ProgressSaved()) {
                SaveWarningOverlay::Draw(renderer, glm::vec2(m_Options.width, m_Options.height),
                                         m_Options.dataDir);
            }
        });
        app.LoadScene(m_Session->StartSceneIndex());
        if (m_Options.scene == "lab") {
            return Lab(app, renderer, target);
        }

        app::PlayStarter starter(app::PlayStarter::Mode::Scripted);
        app::RunReport report;
        app::Autopilot::Mode mode = app::Autopilot::Mode::Drag;
        app::Autopilot::Parse(m_Options.autopilot, mode);
        app::Autopilot pilot(mode); // plays once the run has started
        const float step = static_cast<float>(frontend::FrameStepper::kStep);
        // Negative means the run has not started; afterwards it holds the game time of the start.
        float startedAt = -1.0f;
        // Order matters within a frame: the pilot sets its input, the report counts it, Tick
        // consumes it, and only then does the starter look at the result. If the run starts during
        // frame 10, the pilot first acts in frame 11.
        for (int frame = 0; frame < m_Options.frames; ++frame) {
            if (startedAt >= 0.0f) {
                pilot.BeforeFrame(app);
            }
            report.CountInput(app.Input());
            app.Tick(step);
            starter.AfterFrame(app);
            // The second condition makes this happen once, so the report's start is not moved by
            // later frames.
            if (starter.Started() && startedAt < 0.0f) {
                startedAt = app.Time().Time();
                report.MarkStart(app, app::PlayStarter::Describe(starter.StartedBy()));
            }
        }
        app.SetDrawHook(nullptr);
        // Lets go of what the pilot still holds in the input, now that no more frames follow.
        pilot.Release(app.Input());
        report.MarkEnd(app, m_Options.frames);

        // Nothing is rendered again here, so the picture is what the hook drew in the last frame,
        // warning band included.
        target.Bind();
        std::vector<std::uint8_t> pixels =
            render::RenderTarget::ReadPixels(m_Options.width, m_Options.height);
        render::RenderTarget::BindDefault();
        // The report is written first, so a failure here leaves no picture behind.
        if (!m_Options.exitReport.empty() && !report.Write(m_Options.exitReport)) {
            return 1;
        }
        if (!render::PngFile::Write(m_Options.screenshot, m_Options.width, m_Options.height, pixels)) {
            std::fprintf(stderr, "drenchwick: cannot write %s\n", m_Options.screenshot.c_str());
            return 1;
        }
        std::printf("drenchwick: wrote %s (%d x %d, %d frames, run started by %s)\n",
                    m_Options.screenshot.c_str(), m_Options.width, m_Options.height, m_Options.frames,
                    app::PlayStarter::Describe(starter.StartedBy()));
    }
    return 0;
}

// Takes over from Run with the scene loaded and the hook in place. A click script that cannot be
// loaded gives exit code 2, which sets it apart from the 1 used for rendering and writing
// failures.
int ScreenshotRunner::Lab(engine::Application& app, render::Renderer& renderer,
                          render::RenderTarget& target) {
    app::ClickScript script;
    std::string error;
    if (!app::LabRun::LoadClicks(m_Options, script, error)) {
        app.SetDrawHook(nullptr);
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 2;
    }
    const int frames = app::LabRun::FrameCount(m_Options, script);
    const float step = static_cast<float>(frontend::FrameStepper::kStep);
    // Frames count from 1 here, and the script is handed that number before the tick, so a click
    // takes effect in its own frame.
    for (int frame = 1; frame <= frames; ++frame) {
        script.BeforeFrame(app.Input(), frame);
        app.Tick(step);
    }
    app.SetDrawHook(nullptr);
    target.Bind();
    renderer.Render(app); // the last frame once more, whatever the hook drew
    std::vector<std::uint8_t> pixels = render::RenderTarget::ReadPixels(m_Options.width, m_Options.height);
    render::RenderTarget::BindDefault();
    if (!render::PngFile::Write(m_Options.screenshot, m_Options.width, m_Options.height, pixels)) {
        std::fprintf(stderr, "drenchwick: cannot write %s\n", m_Options.screenshot.c_str());
        return 1;
    }
    std::printf("drenchwick: wrote %s (%d x %d, %d frames of the laboratory, %zu clicks)\n",
                m_Options.screenshot.c_str(), m_Options.width, m_Options.height, frames,
                script.Clicks().size());
    return 0;
}

} // namespace drenchwick::desktop
