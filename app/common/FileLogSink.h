#pragma once

#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace drenchwick::app {

// Writes every log line to a file in the data folder, and warnings and errors to stderr too.
class FileLogSink : public engine::LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(engine::LogLevel level, std::string_view line) override;

private:
    std::string m_Path;
    std::FILE* m_File = nullptr;
};

} // namespace drenchwick::app
