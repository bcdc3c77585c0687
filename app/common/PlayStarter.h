#pragma once

#include "engine/core/Object.h"

namespace engine {
class Application;
}

namespace drenchwick {
class GameController;
}

namespace drenchwick::app {

// Gets a run going the way a player does: a scripted start presses the menu's "PlayButton"
// through real pointer input as soon as it can take a press, and an interactive one leaves
// it to the player. Either way it notices when the run has started.
class PlayStarter {
public:
    enum class Mode {
        Player,   // a person clicks the button
        Scripted, // press the button ourselves (screenshots, tests)
    };
    enum class How { NotYet, Button };

    static constexpr const char* kPlayButton = "PlayButton";

    explicit PlayStarter(Mode mode) : m_Mode(mode) {}
    ~PlayStarter();
    PlayStarter(const PlayStarter&) = delete;
    PlayStarter& operator=(const PlayStarter&) = delete;

    // Call after every frame (app.Tick): it looks at the scene and sets up the next frame's input.
    void AfterFrame(engine::Application& app);
    bool Started() const { return m_Started; }
    How StartedBy() const { return m_How; }
    static const char* Describe(How how); // "button" or "not started"

private:
    void Watch(GameController& controller);

    Mode m_Mode;
    engine::Handle<GameController> m_Controller;
    int m_PressPhase = 0; // scripted press: 1 pressed this frame, 2 released
    bool m_Started = false;
    How m_How = How::NotYet;
};

} // namespace drenchwick::app
