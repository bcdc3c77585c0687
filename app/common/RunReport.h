#pragma once

#include "engine/math/MathUtil.h"

#include <optional>
#include <string>

namespace engine {
class Application;
class InputState;
} // namespace engine

namespace drenchwick::app {

// What a window session did, written at exit for tests and bug reports: whether and how the
// run started, how much input reached the game, and where the player stood at the start of
// the run and at the end.
class RunReport {
public:
    static std::optional<engine::Vec3> PlayerPosition(engine::Application& app);

    void MarkStart(engine::Application& app, const char* startedBy);
    void MarkEnd(engine::Application& app, long long frames);
    // Once a frame, before it runs: what of the player's input reached the game.
    void CountInput(const engine::InputState& input);
    bool Write(const std::string& path) const; // false, with a log line, when the file cannot be written

private:
    std::optional<engine::Vec3> m_Start;
    std::optional<engine::Vec3> m_End;
    std::string m_StartedBy = "not started";
    long long m_Frames = 0;
    long long m_SteeringFrames = 0; // frames with an arrow or WASD key held
    long long m_PointerPresses = 0;
};

} // namespace drenchwick::app
