#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine {

// Plays a named clip through the application's audio backend: one voice of its own (Play,
// Stop) and any number of fire-and-forget one-shots. The game never reads audio state to
// decide anything, so a silent backend plays the same run.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string_view clip) : m_Clip(clip) {}

    const std::string& Clip() const { return m_Clip; }
    void SetClip(std::string_view clip) { m_Clip.assign(clip.data(), clip.size()); }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float Volume() const { return m_Volume; } // 0..1
    void SetVolume(float volume);
    bool PlayOnAwake() const { return m_PlayOnAwake; } // plays whenever the object becomes active
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    void Play(); // the clip from its start; its own voice playing before is stopped
    void Stop();
    bool IsPlaying() const;                                            // as the backend reports it
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f); // at Volume() times the scale

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_Clip;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    AudioBackend::Voice m_Voice = AudioBackend::kNoVoice;
};

} // namespace engine
