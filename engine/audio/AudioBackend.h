#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Where sounds go. The application holds one; the default plays nothing, so headless runs
// and tests stay silent, and a front end installs a real one. A voice is one playing clip.
class AudioBackend {
public:
    using Voice = std::uint32_t;
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioBackend() = default;

    // kNoVoice when the clip is unknown or nothing can play it.
    virtual Voice Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0; // every voice, e.g. while the window is in the background
};

} // namespace engine
