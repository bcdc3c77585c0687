#pragma once

#include "app/audio/OpenAlBackend.h"
#include "app/audio/SoundBank.h"

#include <memory>

namespace engine {
class Application;
}

namespace drenchwick::frontend {

// The game's sound for a played session: the synthesised bank on the default device, the
// music started, and the application's backend taken back when it goes. Without a device
// the game stays silent (one warning line).
class GameSound {
public:
    static constexpr float kMusicVolume = 0.35f;

    explicit GameSound(engine::Application& app) : m_App(&app) {}
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    void Start(); // once; the game's own sounds come with its objects
    bool Started() const { return m_Started; }

private:
    engine::Application* m_App;
    audio::SoundBank m_Bank;
    std::unique_ptr<audio::OpenAlBackend> m_Backend;
    bool m_Started = false;
};

} // namespace drenchwick::frontend
