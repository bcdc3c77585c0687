#pragma once

#include "app/audio/SoundBank.h"
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace drenchwick::audio {

// Plays the sound bank through OpenAL on the default device, with a fixed pool of voices;
// when every voice is busy, the oldest one-shot gives way.
class OpenAlBackend : public engine::AudioBackend {
public:
    // Null, with one warning line, when there is no audio device: the game then plays silently.
    static std::unique_ptr<OpenAlBackend> Open(const SoundBank& bank);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Clip {
        std::string name;
        unsigned buffer = 0;
    };
    struct Slot {
        unsigned source = 0;
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0; // play count when it started, to find the oldest
        bool loop = false;
        bool pausedByUs = false;
    };

    OpenAlBackend() = default;
    int SlotOf(Voice voice) const; // -1 when the voice has ended or been replaced
    bool Busy(const Slot& slot) const;

    void* m_Device = nullptr;
    void* m_Context = nullptr;
    std::vector<Clip> m_Clips;
    std::vector<Slot> m_Slots;
    std::uint64_t m_Plays = 0;
    bool m_Paused = false;
};

} // namespace drenchwick::audio
