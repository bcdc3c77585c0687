#pragma once

#include "app/audio/SoundClip.h"

#include <string_view>
#include <vector>

namespace drenchwick::audio {

// The game's sounds, synthesised in code: "hose", "hit", "pickup", "levelup", "win", "loss"
// and the looping "music". The same bank comes out on every run.
class SoundBank {
public:
    static SoundBank Synthesized(int sampleRate = 22050);

    const SoundClip* Find(std::string_view name) const; // null for a name it does not hold
    const std::vector<SoundClip>& Clips() const { return m_Clips; }

private:
    std::vector<SoundClip> m_Clips;
};

} // namespace drenchwick::audio
