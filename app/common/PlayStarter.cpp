/*
 * Starts a run by feeding a click to the menu's play button, or only waits for the player to do
 * so. AfterFrame finds the controller, lets Watch subscribe to its start event and, in scripted
 * mode, presses the pointer once the button can be clicked, then releases it a frame later.
 */
#include "app/common/PlayStarter.h"

#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"

namespace drenchwick::app {

namespace {
constexpr int kListenerKey = 0x504c4159; // "PLAY"
} // namespace

PlayStarter::~PlayStarter() {
    // The listener captures this, so it must not outlive the object.
    if (GameController* c = m_Controller.Get()) {
        c->OnGameStarted.Remove(this, kListenerKey);
    }
}

const char* PlayStarter::Describe(How how) {
    return how == How::Button ? "button" : "not started";
}

void PlayStarter::Watch(GameController& controller) {
    if (m_Controller.Get() == &controller) {
        return;
    }
    m_Controller.Reset(&controller);
    controller.OnGameStarted.Add(this, kListenerKey, [this] {
        m_Started = true;
        m_How = How::Button;
    });
}

void PlayStarter::AfterFrame(engine::Application& app) {
    // Comes before the return on m_Started, so the pointer is let go even if the run has begun
    // meanwhile.
    if (m_PressPhase == 1) {
        app.Input().SetPointerPressed(false); // the release over the button is the click
        m_PressPhase = 2;
    }
    if (m_Started) {
        return;
    }
    engine::Scene& scene = app.ActiveScene();
    auto* controller = scene.FindObjectOfType<GameController>();
    if (!controller) {
        return; // the scene is not loaded yet
    }
    Watch(*controller);
    if (m_Mode == Mode::Player || m_PressPhase != 0) {
        return;
    }
    engine::Button* play = engine::UiSystem::FindButton(scene, kPlayButton);
    if (play && engine::UiSystem::CanClick(*play)) {
        app.Input().SetPointerPosition(engine::UiSystem::ScreenCenter(*play));
        app.Input().SetPointerPressed(true);
        m_PressPhase = 1;
    }
}

} // namespace drenchwick::app
