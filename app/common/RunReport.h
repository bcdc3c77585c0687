#pragma once

#include "engine/math/MathUtil.h"

#include <optional>
#include <string>

namespace engine {
class Application;
}

namespace drenchwick::app {

// What a window session did, written at exit for tests and bug reports: whether and how the
// run started, and where the player stood when it started and at the end.
class RunReport {
public:
    static std::optional<engine::Vec3> PlayerPosition(engine::Application& app);

    void MarkStart(engine::Application& app, const char* startedBy);
    void MarkEnd(engine::Application& app, long long frames);
    bool Write(const std::string& path) const; // false, with a log line, when the file cannot be written

private:
    std::optional<engine::Vec3> m_Start;
    std::optional<engine::Vec3> m_End;
    std::string m_StartedBy = "not started";
    long long m_Frames = 0;
};

} // namespace drenchwick::app
