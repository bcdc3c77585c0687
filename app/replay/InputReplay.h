#pragma once

#include "app/replay/ReplayHeader.h"
#include "engine/input/InputState.h"

#include <cstddef>
#include <string>
#include <vector>

namespace drenchwick::app {

// Reads a replay written by InputRecorder and feeds its input back, step by step.
class InputReplay {
public:
    // False, with a message naming the file and line, when the file is not a replay we can play.
    bool Load(const std::string& path, std::string& error);
    const ReplayHeader& Header() const { return m_Header; }

    // Empty when this program and content can play the replay; otherwise why not.
    std::string Mismatch(const std::string& version, const std::string& contentDigest) const;

    // Once per step, just before it: the step's input, and `screen` resized where the window was.
    void Apply(engine::InputState& input, glm::vec2& screen);
    bool Finished() const { return m_Next >= m_Events.size(); } // every event has been applied
    // Every step the recording saw has been played; a recording cut short (a crash) never ends.
    bool Ended() const { return m_End >= 0 && m_Step >= m_End; }
    long long Step() const { return m_Step; } // steps played so far

private:
    struct Event {
        long long step = 0;
        enum class Kind { Move, Stick, Pointer, Key, Screen } kind = Kind::Move;
        int key = 0;
        bool pressed = false;
        glm::vec2 position{0.0f};
    };

    std::string m_Path;
    ReplayHeader m_Header;
    std::vector<Event> m_Events;
    std::size_t m_Next = 0;
    long long m_Step = 0;
    long long m_End = -1; // the steps recorded, from the last line; -1 when there is none
};

} // namespace drenchwick::app
