#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drenchwick::audio {

// Mono 16-bit samples with a name the game plays them by.
struct SoundClip {
    std::string name;
    int sampleRate = 22050;
    bool loops = false; // made to repeat without a click at the seam
    std::vector<std::int16_t> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

} // namespace drenchwick::audio
