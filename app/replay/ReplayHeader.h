#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace drenchwick::app {

// What a replay must match before its input means anything: the program, the content, the
// seed, the run settings, the screen the pointer positions refer to, and the save it began from.
struct ReplayHeader {
    std::string version; // the program's version text
    std::string content; // the content folder's digest
    std::uint64_t seed = 1;
    std::optional<int> stage; // one-based, as on the command line
    int runs = 1;
    double maxSeconds = 900.0;
    float width = 0.0f; // the screen in pixels
    float height = 0.0f;
    std::string prefs; // the preference file's text when the recording began; empty when there was none
    bool windowOptions = false; // the settings panel had the window's rows (fullscreen, vsync)
};

} // namespace drenchwick::app
