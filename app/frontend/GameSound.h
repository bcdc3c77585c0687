#pragma once

#include "app/audio/OpenAlBackend.h"
#include "app/audio/SoundBank.h"

#include <memory>

namespace engine {
class Application;
}

namespace drenchwick::frontend {

// The game's sound for a played session: the synthesised bank on the default device, and
// the application's backend taken back when it goes. Without a device the game stays silent
// (one warning line). Start it before the first scene loads: the music starts with it.
class GameSound {
public:
    explicit GameSound(engine::Application& app) : m_App(&app) {}
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    void Start(); // once; the sounds come with the game's objects
    bool Started() const { return m_Started; }

private:
    engine::Application* m_App;
    audio::SoundBank m_Bank;
    std::unique_ptr<audio::OpenAlBackend> m_Backend;
    bool m_Started = false;
};

} // namespace drenchwick::frontend
