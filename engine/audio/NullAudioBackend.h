#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// The silent backend: every request is accepted and nothing ever plays.
class NullAudioBackend : public AudioBackend {
public:
    Voice Play(std::string_view, float, bool) override { return kNoVoice; }
    void Stop(Voice) override {}
    bool IsPlaying(Voice) const override { return false; }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool) override {}
};

} // namespace engine
