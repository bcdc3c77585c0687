/*
 * Multiplies each sound's own volume by its channel's and passes the result to the target backend.
 * Play picks the channel by clip name and holds looping voices with their unscaled volume, which
 * later volume changes start from. Without a target nothing plays, but channel volumes are still
 * stored.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
    m_Looping.reserve(64);
}

void AudioMixer::SetTarget(AudioBackend* target) {
    m_Target = target;
    m_Looping.clear(); // the old backend's voices mean nothing to a new one
}

void AudioMixer::SetChannelVolume(Channel channel, float volume) {
    // NaN and infinities become full volume; clamp alone would let NaN through.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    m_Volumes[Index(channel)] = volume;
    if (!m_Target) {
        return;
    }
    for (const Held& h : m_Looping) {
        if (h.channel == channel) {
            // Starting from the held volume keeps changes from compounding: 0.5 at channel 0.4
            // gives 0.2, and 0.5 again at channel 1.
            m_Target->SetVolume(h.voice, h.volume * volume);
        }
    }
}

AudioBackend::Voice AudioMixer::Play(std::string_view clip, float volume, bool loop) {
    if (!m_Target) {
        return kNoVoice;
    }
    const Channel channel = clip == m_MusicClip ? Channel::Music : Channel::Effects;
    const Voice voice = m_Target->Play(clip, volume * m_Volumes[Index(channel)], loop);
    if (loop && voice != kNoVoice) {
        // Only a full list is pruned, so it grows only when every held voice still plays.
        if (m_Looping.size() == m_Looping.capacity()) {
            // Voices stopped by the backend itself are never told to us; forget those first.
            std::erase_if(m_Looping, [this](const Held& h) { return !m_Target->IsPlaying(h.voice); });
        }
        m_Looping.push_back({voice, channel, volume});
    }
    return voice;
}

void AudioMixer::Stop(Voice voice) {
    std::erase_if(m_Looping, [voice](const Held& h) { return h.voice == voice; });
    if (m_Target) {
        m_Target->Stop(voice);
    }
}

bool AudioMixer::IsPlaying(Voice voice) const {
    return m_Target && m_Target->IsPlaying(voice);
}

void AudioMixer::SetVolume(Voice voice, float volume) {
    if (!m_Target) {
        return;
    }
    if (Held* h = Find(voice)) {
        h->volume = volume;
        m_Target->SetVolume(voice, volume * m_Volumes[Index(h->channel)]);
        return;
    }
    // One-shots are not held, so the effects volume applies here, even to one started from the
    // music clip.
    m_Target->SetVolume(voice, volume * m_Volumes[Index(Channel::Effects)]);
}

void AudioMixer::SetPaused(bool paused) {
    if (m_Target) {
        m_Target->SetPaused(paused);
    }
}

AudioMixer::Held* AudioMixer::Find(Voice voice) {
    for (Held& h : m_Looping) {
        if (h.voice == voice) {
            return &h;
        }
    }
    return nullptr;
}

} // namespace engine
