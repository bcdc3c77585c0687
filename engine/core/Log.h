#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Receives every log line. The default sink writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Process-wide log with a replaceable sink, so the static facades of the game
// (pool, wallet, upgrades) can log without reaching a scene.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void SetSink(LogSink* sink); // nullptr restores the stderr sink
    static LogSink* Sink();
    static void SetMinimumLevel(LogLevel level); // lines below it are dropped
};

// Collects log lines while alive, for tests; restores the previous sink afterwards.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& Lines() const { return m_Lines; }
    bool Contains(std::string_view text) const;         // any line equal to text
    bool ContainsPart(std::string_view fragment) const; // any line containing fragment
    int Count(std::string_view text) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<Line> m_Lines;
    LogSink* m_Previous;
};

} // namespace engine
