#pragma once

#include "app/replay/ReplayHeader.h"
#include "engine/input/InputState.h"

#include <array>
#include <cstdio>
#include <string>

namespace drenchwick::app {

// Writes a replay: one JSON line with the header, then one line for each simulation step whose
// input differs from the step before (keys and pointer going down or up, the pointer moving,
// the stick, the screen's size), and on closing a last line with the number of steps.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    // Once per step, just before it: the input and the screen in pixels the step lays out for.
    void Capture(const engine::InputState& input, glm::vec2 screen);
    bool Close(std::string& error); // false when any write failed
    bool IsOpen() const { return m_File != nullptr; }
    const std::string& Path() const { return m_Path; }

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(engine::Key::Count);

    std::FILE* m_File = nullptr;
    std::string m_Path;
    std::string m_Line; // reused for every step's line
    long long m_Step = 0;
    std::array<bool, kKeys> m_Held{};
    bool m_PointerHeld = false;
    glm::vec2 m_Pointer{0.0f};
    glm::vec2 m_Stick{0.0f};
    glm::vec2 m_Screen{0.0f};
    bool m_Failed = false;
};

} // namespace drenchwick::app
