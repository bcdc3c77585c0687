/*
 * Builds the sound bank and opens the OpenAL backend on the first Start; later calls do nothing.
 */
#include "app/frontend/GameSound.h"

#include "engine/app/Application.h"

namespace drenchwick::frontend {

GameSound::~GameSound() {
    if (m_Backend) {
        // The application lets go of the raw pointer here, before the member that owns the backend
        // is destroyed.
        m_App->SetAudioBackend(nullptr);
    }
}

void GameSound::Start() {
    if (m_Started) {
        return;
    }
    m_Started = true;
    m_Bank = audio::SoundBank::Synthesized();
    m_Backend = audio::OpenAlBackend::Open(m_Bank);
    m_App->SetAudioBackend(m_Backend.get());
}

} // namespace drenchwick::frontend
