#include "app/common/FileLogSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drenchwick::app {

namespace {

// Opens only a regular file, and never waits: a FIFO put in its place would block the start.
std::FILE* OpenLog(const std::string& path, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        why = "it is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

} // namespace

FileLogSink::FileLogSink(const std::string& path) : m_Path(path) {
    std::string why;
    m_File = OpenLog(path, why);
    if (!m_File) {
        std::fprintf(stderr, "warning: cannot write the log file %s (%s); logging to stderr only\n",
                     path.c_str(), why.c_str());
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
