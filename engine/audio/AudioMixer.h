#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// Sits between the sounds and the real backend and scales every voice by its channel's
// volume, so a player's volume settings reach every sound without each source knowing them.
// Clips are effects unless named as music. Looping voices follow a change at once; a
// one-shot takes the volume of the moment it starts.
class AudioMixer : public AudioBackend {
public:
    enum class Channel { Music, Effects, Count };

    AudioMixer();

    void SetTarget(AudioBackend* target); // nullptr: nothing plays
    void SetMusicClip(std::string clip) { m_MusicClip = std::move(clip); }
    void SetChannelVolume(Channel channel, float volume); // clamped to 0..1
    float ChannelVolume(Channel channel) const { return m_Volumes[Index(channel)]; }

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Held {
        Voice voice;
        Channel channel;
        float volume; // as the source asked, before the channel
    };
    static std::size_t Index(Channel c) { return static_cast<std::size_t>(c); }
    Held* Find(Voice voice);

    AudioBackend* m_Target = nullptr;
    std::string m_MusicClip = "music";
    std::array<float, static_cast<std::size_t>(Channel::Count)> m_Volumes{1.0f, 1.0f};
    std::vector<Held> m_Looping; // few at a time: a linear search beats a map here
};

} // namespace engine
