/*
 * Turns elapsed real time into fixed ticks of the application and draws through the application's
 * draw hook. Within a step the order is fixed: the before-step hook, the touch stick, input
 * counting, the tick, the play starter, then the after-step hook. While paused, frames are still
 * rendered but neither the stepper nor the application advances.
 */
#include "app/frontend/PlayLoop.h"

#include "app/frontend/PauseOverlay.h"
#include "app/render/ColorVision.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "game/core/GameAssets.h"
#include "game/data/BoolVariable.h"
#include "game/data/GameSettings.h"

namespace drenchwick::frontend {

PlayLoop::PlayLoop(engine::Application& app, render::Renderer& renderer, Settings settings)
    : m_App(&app), m_Renderer(&renderer), m_Settings(std::move(settings)) {
    app.SetDrawHook([this](engine::Application& a) {
        if (m_DrawThisStep) {
            m_Renderer->Render(a);
            if (m_AfterDraw) {
                m_AfterDraw(a.ScreenSize());
            }
        }
    });
}

PlayLoop::~PlayLoop() {
    // The draw hook captures this object, so it must not stay with the application.
    m_App->SetDrawHook(nullptr);
}

void PlayLoop::LoadScene(int buildIndex, glm::ivec2 drawable) {
    // The size is set first so that the scene loads with the real drawable size already in place.
    m_App->SetScreenSize(engine::Vec2(drawable));
    m_App->LoadScene(buildIndex);
}

void PlayLoop::SetPaused(bool paused) {
    // Repeating the current state must stop here, or the reset below would throw away part of a
    // step on each call.
    if (paused == m_Paused) {
        return;
    }
    m_Paused = paused;
    m_App->SetApplicationPaused(paused);
    m_App->Audio().SetPaused(paused);
    m_Stepper.Reset();
}

// Also false when the assets hold no pause variable.
bool PlayLoop::Steering() const {
    BoolVariable* paused = GameAssets::From(m_App->Resources()).gamePaused;
    return paused && !paused->Value();
}

PlayLoop::Result PlayLoop::Frame(double elapsedSeconds, glm::ivec2 drawable) {
    engine::Application& app = *m_App;
    app.SetScreenSize(engine::Vec2(drawable));
    render::ColorVision::SetColorBlindSafe(GameSettings::Current().colorBlindPalette);
    const glm::vec2 screen(drawable);
    if (m_Paused) {
        m_Renderer->Render(app); // the scene as it stands; no time passes
        PauseOverlay::Draw(*m_Renderer, screen, m_Settings.pauseHint);
        return Result::Paused;
    }

    int steps = m_Stepper.Advance(elapsedSeconds);
    if (steps == 0 || m_Stopped) {
        return Result::Waiting;
    }
    // m_Stopped is tested again before each step because a hook can call StopStepping in the
    // middle of a catch-up.
    for (int i = 0; i < steps && !m_Stopped; ++i) {
        if (m_BeforeStep) {
            m_BeforeStep(app);
        }
        // Runs after the before-step hook, so the stick sees the same pointer state as the coming
        // tick.
        if (m_Settings.touchStick) {
            m_Stick.Follow(app.Input(), Steering(), screen);
        }
        m_DrawThisStep = i == steps - 1; // only the last step of a catch-up is seen
        m_Report.CountInput(app.Input());
        app.Tick(static_cast<float>(FrameStepper::kStep));
        ++m_Frames;
        m_Starter.AfterFrame(app);
        // The run starts inside a frame (the button's click), so look after each one.
        if (m_Starter.Started() && !m_StartMarked) {
            m_StartMarked = true;
            m_Report.MarkStart(app, app::PlayStarter::Describe(m_Starter.StartedBy()));
        }
        if (m_AfterStep) {
            m_AfterStep(app);
        }
    }
    if (m_Settings.touchStick) {
        m_Stick.Draw(*m_Renderer, screen);
    }
    return Result::Stepped;
}

void PlayLoop::Finish() {
    m_Report.MarkEnd(*m_App, m_Frames);
}

} // namespace drenchwick::frontend
