#pragma once

#include "engine/core/Object.h"

namespace engine {
class Application;
}

namespace drenchwick {
class GameController;
}

namespace drenchwick::app {

// Gets a run going the way a player does. When the scene has the menu's "PlayButton", a
// scripted start presses it through real pointer input, and an interactive one leaves it to
// the player. Until the menu exists, this is the one place that calls the run controller's
// StartGame() itself, after the first frame, so the window is playable without a menu.
class PlayStarter {
public:
    enum class Mode {
        Player,   // a person clicks the button; only the missing-menu fallback acts
        Scripted, // press the button ourselves (screenshots, tests)
    };
    enum class How { NotYet, Button, Fallback };

    static constexpr const char* kPlayButton = "PlayButton";

    explicit PlayStarter(Mode mode) : m_Mode(mode) {}
    ~PlayStarter();
    PlayStarter(const PlayStarter&) = delete;
    PlayStarter& operator=(const PlayStarter&) = delete;

    // Call after every frame (app.Tick): it looks at the scene and sets up the next frame's input.
    void AfterFrame(engine::Application& app);
    bool Started() const { return m_Started; }
    How StartedBy() const { return m_How; }
    static const char* Describe(How how); // "button", "fallback", "not started"

private:
    void Watch(GameController& controller);
    void StartWithoutMenu(GameController& controller);

    Mode m_Mode;
    engine::Handle<GameController> m_Controller;
    int m_Frames = 0;
    int m_PressPhase = 0; // scripted press: 1 pressed this frame, 2 released
    bool m_Started = false;
    bool m_UsedFallback = false;
    How m_How = How::NotYet;
};

} // namespace drenchwick::app
