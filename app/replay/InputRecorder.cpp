#include "app/replay/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace drenchwick::app {
namespace {

void AppendNumber(std::string& line, double value) {
    char text[32];
    // %.9g keeps every bit of a float, so a replayed pointer lands on the same pixel.
    std::snprintf(text, sizeof text, "%.9g", value);
    line += text;
}

// One event with a point: `prefix` names it, e.g. "[\"m\",".
void AppendPoint(std::string& line, bool& first, const char* prefix, glm::vec2 point) {
    line += first ? "" : ",";
    first = false;
    line += prefix;
    AppendNumber(line, point.x);
    line += ",";
    AppendNumber(line, point.y);
    line += "]";
}

// The events that turn `wasHeld` into what the step saw: a press, a release, or both in one step.
void AppendEdges(std::string& line, bool& first, const char* prefix, bool wasHeld, bool held, bool down,
                 bool up) {
    auto add = [&](int pressed) {
        line += first ? "" : ",";
        first = false;
        line += prefix;
        line += pressed ? "1]" : "0]";
    };
    if (!wasHeld) {
        if (down) {
            add(1);
        }
        if (down && up && !held) {
            add(0); // a tap shorter than a step
        }
    } else {
        if (up) {
            add(0);
        }
        if (up && down && held) {
            add(1);
        }
    }
}

} // namespace

InputRecorder::~InputRecorder() {
    std::string ignored;
    Close(ignored);
}

bool InputRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    m_File = std::fopen(path.c_str(), "w");
    if (!m_File) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    m_Path = path;
    nlohmann::ordered_json h;
    h["drenchwick_replay"] = 1;
    h["version"] = header.version;
    h["content"] = header.content;
    h["seed"] = header.seed;
    if (header.stage) {
        h["stage"] = *header.stage;
    }
    h["runs"] = header.runs;
    h["max_seconds"] = header.maxSeconds;
    h["screen"] = {header.width, header.height};
    h["prefs"] = header.prefs;
    h["window_options"] = header.windowOptions;
    std::string text = h.dump() + "\n";
    m_Failed = std::fwrite(text.data(), 1, text.size(), m_File) != text.size();
    m_Line.reserve(256);
    m_Step = 0;
    m_Screen = {header.width, header.height};
    return true;
}

void InputRecorder::Capture(const engine::InputState& input, glm::vec2 screen) {
    if (!m_File) {
        return;
    }
    m_Line.clear();
    bool first = true;
    if (screen != m_Screen) {
        // A resized window lays the screens out anew, so what a tap hits depends on it.
        AppendPoint(m_Line, first, "[\"v\",", screen);
        m_Screen = screen;
    }
    if (input.PointerPosition() != m_Pointer) {
        m_Pointer = input.PointerPosition();
        AppendPoint(m_Line, first, "[\"m\",", m_Pointer);
    }
    if (input.Stick() != m_Stick) {
        m_Stick = input.Stick();
        AppendPoint(m_Line, first, "[\"s\",", m_Stick);
    }
    AppendEdges(m_Line, first, "[\"p\",", m_PointerHeld, input.PointerHeld(), input.PointerDown(),
                input.PointerUp());
    m_PointerHeld = input.PointerHeld();
    for (std::size_t i = 0; i < kKeys; ++i) {
        const auto key = static_cast<engine::Key>(i);
        if (input.GetKey(key) != m_Held[i] || input.GetKeyDown(key) || input.GetKeyUp(key)) {
            char prefix[16]; // only for a key that changed: quiet steps build nothing
            std::snprintf(prefix, sizeof prefix, "[\"k\",%zu,", i);
            AppendEdges(m_Line, first, prefix, m_Held[i], input.GetKey(key), input.GetKeyDown(key),
                        input.GetKeyUp(key));
        }
        m_Held[i] = input.GetKey(key);
    }
    if (!first) {
        std::string out = "{\"t\":" + std::to_string(m_Step) + ",\"e\":[" + m_Line + "]}\n";
        m_Failed = m_Failed || std::fwrite(out.data(), 1, out.size(), m_File) != out.size();
        // Handed to the system at once: a crash, the bug a recording is most often for, must
        // not take the last seconds of input down with it.
        m_Failed = std::fflush(m_File) != 0 || m_Failed;
    }
    ++m_Step;
}

bool InputRecorder::Close(std::string& error) {
    if (!m_File) {
        return true;
    }
    // Where the recording stopped, so a replay stops there too, even inside a run.
    const std::string end = "{\"end\":" + std::to_string(m_Step) + "}\n";
    bool failed = m_Failed || std::fwrite(end.data(), 1, end.size(), m_File) != end.size();
    failed = std::fclose(m_File) != 0 || failed;
    m_File = nullptr;
    if (failed) {
        error = "the recording " + m_Path + " could not be written in full";
    }
    return !failed;
}

} // namespace drenchwick::app
