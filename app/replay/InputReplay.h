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

    void Apply(engine::InputState& input); // once per step, just before the step
    bool Finished() const { return m_Next >= m_Events.size(); }

private:
    struct Event {
        long long step = 0;
        enum class Kind { Move, Stick, Pointer, Key } kind = Kind::Move;
        int key = 0;
        bool pressed = false;
        glm::vec2 position{0.0f};
    };

    std::string m_Path;
    ReplayHeader m_Header;
    std::vector<Event> m_Events;
    std::size_t m_Next = 0;
    long long m_Step = 0;
};

} // namespace drenchwick::app
