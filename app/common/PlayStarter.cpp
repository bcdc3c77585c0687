#include "app/common/PlayStarter.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"

namespace drenchwick::app {

namespace {
constexpr int kListenerKey = 0x504c4159; // "PLAY"
constexpr int kMenuPatienceFrames = 300; // a menu still animating in gets five seconds to take the press
} // namespace

PlayStarter::~PlayStarter() {
    if (GameController* c = m_Controller.Get()) {
        c->OnGameStarted.Remove(this, kListenerKey);
    }
}

const char* PlayStarter::Describe(How how) {
    switch (how) {
    case How::Button:
        return "button";
    case How::Fallback:
        return "fallback";
    case How::NotYet:
        break;
    }
    return "not started";
}

void PlayStarter::Watch(GameController& controller) {
    if (m_Controller.Get() == &controller) {
        return;
    }
    m_Controller.Reset(&controller);
    controller.OnGameStarted.Add(this, kListenerKey, [this] {
        if (!m_Started) {
            m_Started = true;
            m_How = m_UsedFallback ? How::Fallback : How::Button;
        }
    });
}

void PlayStarter::StartWithoutMenu(GameController& controller) {
    // The fallback: no menu yet, so no button to press.
    engine::Log::Info("[PlayStarter] The scene has no \"" + std::string(kPlayButton) +
                      "\"; starting the run directly");
    m_UsedFallback = true;
    controller.StartGame();
}

void PlayStarter::AfterFrame(engine::Application& app) {
    ++m_Frames;
    if (m_Started) {
        if (m_PressPhase == 1) {
            app.Input().SetPointerPressed(false);
            m_PressPhase = 2;
        }
        return;
    }
    engine::Scene& scene = app.ActiveScene();
    auto* controller = scene.FindObjectOfType<GameController>();
    if (!controller) {
        return; // the scene is not loaded yet
    }
    Watch(*controller);

    engine::Button* play = engine::UiSystem::FindButton(scene, kPlayButton);
    if (!play) {
        StartWithoutMenu(*controller);
        return;
    }
    if (m_Mode == Mode::Player) {
        return;
    }
    if (m_PressPhase == 1) {
        app.Input().SetPointerPressed(false); // the release over the button is the click
        m_PressPhase = 2;
        return;
    }
    if (engine::UiSystem::CanClick(*play)) {
        app.Input().SetPointerPosition(engine::UiSystem::ScreenCenter(*play));
        app.Input().SetPointerPressed(true);
        m_PressPhase = 1;
    } else if (m_Frames > kMenuPatienceFrames) {
        engine::Log::Warning("[PlayStarter] The play button never took a press; starting the run directly");
        StartWithoutMenu(*controller);
    }
}

} // namespace drenchwick::app
