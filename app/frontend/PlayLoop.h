#pragma once

#include "app/common/PlayStarter.h"
#include "app/common/RunReport.h"
#include "app/frontend/FrameStepper.h"
#include "app/frontend/TouchStick.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Application;
}

namespace drenchwick::render {
class Renderer;
}

namespace drenchwick::frontend {

// The frames of a played session, as a window and a page both run them: fixed 1/60 s steps
// fed from real time, the scene drawn at the last step of each frame, the "PAUSED" banner
// over a still frame while the player is away, the run report, and on touch screens the
// floating stick. The platform only hands in elapsed time, the drawable size and input.
class PlayLoop {
public:
    struct Settings {
        std::string pauseHint = "click the window to go on";
        bool touchStick = false;
    };
    enum class Result {
        Stepped, // the scene moved on and was drawn: present it
        Waiting, // not a whole step of time yet: nothing drawn
        Paused,  // the still frame and the banner were drawn: present it
    };

    PlayLoop(engine::Application& app, render::Renderer& renderer, Settings settings);
    ~PlayLoop();
    PlayLoop(const PlayLoop&) = delete;
    PlayLoop& operator=(const PlayLoop&) = delete;

    void LoadScene(int buildIndex, glm::ivec2 drawable); // the first scene, at the drawable's size
    // Called before each step: input that is queued rather than set at once goes in here.
    void SetBeforeStep(std::function<void(engine::Application&)> hook) { m_BeforeStep = std::move(hook); }
    // Called after each step, e.g. to follow the run.
    void SetAfterStep(std::function<void(engine::Application&)> hook) { m_AfterStep = std::move(hook); }
    // No more steps, from the next one on: what was being played back has ended.
    void StopStepping() { m_Stopped = true; }

    // Drawn over each frame of the scene (not over the pause banner), e.g. a warning.
    void SetAfterDraw(std::function<void(glm::vec2 screenPixels)> hook) { m_AfterDraw = std::move(hook); }

    Result Frame(double elapsedSeconds, glm::ivec2 drawable);
    void SetPaused(bool paused); // the game's application pause, the sound and the stepping
    bool Paused() const { return m_Paused; }
    double Backlog() const { return m_Stepper.Backlog(); }

    void Finish(); // the end of the session: the report's last position
    long long Frames() const { return m_Frames; }
    const app::PlayStarter& Starter() const { return m_Starter; }
    const app::RunReport& Report() const { return m_Report; }
    const TouchStick& Stick() const { return m_Stick; }
    bool Steering() const; // whether a drag moves the firefighter now

private:
    engine::Application* m_App;
    render::Renderer* m_Renderer;
    Settings m_Settings;
    std::function<void(engine::Application&)> m_BeforeStep;
    std::function<void(engine::Application&)> m_AfterStep;
    std::function<void(glm::vec2)> m_AfterDraw;
    app::PlayStarter m_Starter{app::PlayStarter::Mode::Player};
    app::RunReport m_Report;
    FrameStepper m_Stepper;
    TouchStick m_Stick;
    long long m_Frames = 0;
    bool m_StartMarked = false;
    bool m_Paused = false;
    bool m_DrawThisStep = false;
    bool m_Stopped = false;
};

} // namespace drenchwick::frontend
