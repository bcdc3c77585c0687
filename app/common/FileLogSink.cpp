#include "app/common/FileLogSink.h"

#include <cerrno>
#include <cstring>

namespace drenchwick::app {

FileLogSink::FileLogSink(const std::string& path) : m_Path(path), m_File(std::fopen(path.c_str(), "w")) {
    if (!m_File) {
        std::fprintf(stderr, "warning: cannot write the log file %s; logging to stderr only\n", path.c_str());
        return;
    }
    std::setvbuf(m_File, nullptr, _IOLBF, 0); // a killed process keeps every line written so far
}

FileLogSink::~FileLogSink() {
    if (m_File) {
        std::fclose(m_File);
    }
}

void FileLogSink::Write(engine::LogLevel level, std::string_view line) {
    const char* prefix = level == engine::LogLevel::Error     ? "error: "
                         : level == engine::LogLevel::Warning ? "warning: "
                                                              : "";
    if (m_File && (std::fprintf(m_File, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data()) < 0 ||
                   std::ferror(m_File))) {
        // A full disk: say so once, and from here on every line goes to stderr.
        std::fprintf(stderr, "warning: cannot write the log file %s any more: %s; logging to stderr only\n",
                     m_Path.c_str(), std::strerror(errno));
        std::fclose(m_File);
        m_File = nullptr;
    }
    if (level != engine::LogLevel::Info || !m_File) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
}

} // namespace drenchwick::app
