/*
 * Sends log lines through one process-wide sink pointer after dropping those below the minimum
 * level. A LogCapture puts itself in that pointer while it lives and then puts back the sink it
 * found, so nested captures must end in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

class StderrSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // A view need not end in a null character, so its length goes in as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
};

StderrSink s_StderrSink;
LogSink* s_Sink = &s_StderrSink;
LogLevel s_MinimumLevel = LogLevel::Info;

} // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    // Relies on the order of the enum: with Warning as the minimum, Info is dropped and Warning
    // still passes.
    if (level < s_MinimumLevel) {
        return;
    }
    s_Sink->Write(level, line);
}

void Log::SetSink(LogSink* sink) {
    // The sink is not owned, so it must outlive its time here.
    s_Sink = sink ? sink : &s_StderrSink;
}
LogSink* Log::Sink() {
    return s_Sink;
}
void Log::SetMinimumLevel(LogLevel level) {
    s_MinimumLevel = level;
}

LogCapture::LogCapture() : m_Previous(Log::Sink()) {
    Log::SetSink(this);
}
LogCapture::~LogCapture() {
    Log::SetSink(m_Previous);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    m_Lines.push_back({level, std::string(line)});
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsPart(std::string_view fragment) const {
    for (const Line& l : m_Lines) {
        if (l.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const Line& l : m_Lines) {
        if (l.text == text) {
            ++n;
        }
    }
    return n;
}

} // namespace engine
