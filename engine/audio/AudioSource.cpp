/*
 * Keeps at most one voice of its own and sends its requests through the application's mixer, so
 * channel volumes apply on top of the source's. Disabling stops that voice, while one-shots run on
 * untracked.
 */
#include "engine/audio/AudioSource.h"

#include "engine/app/Application.h"
#include "engine/math/MathUtil.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    m_Volume = Clamp01(volume);
    if (m_Voice != AudioBackend::kNoVoice) {
        App().Audio().SetVolume(m_Voice, m_Volume);
    }
}

void AudioSource::Play() {
    AudioBackend& audio = App().Audio();
    if (m_Voice != AudioBackend::kNoVoice) {
        audio.Stop(m_Voice);
    }
    m_Voice = m_Clip.empty() ? AudioBackend::kNoVoice : audio.Play(m_Clip, m_Volume, m_Loop);
}

void AudioSource::Stop() {
    if (m_Voice != AudioBackend::kNoVoice) {
        App().Audio().Stop(m_Voice);
        m_Voice = AudioBackend::kNoVoice;
    }
}

bool AudioSource::IsPlaying() const {
    // A clip that ends by itself leaves m_Voice set, so the backend has to be asked.
    return m_Voice != AudioBackend::kNoVoice && App().Audio().IsPlaying(m_Voice);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    if (!clip.empty()) {
        // The product is clamped: 0.5 times a scale of 3 plays at 1.
        App().Audio().Play(clip, Clamp01(m_Volume * volumeScale), false);
    }
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
