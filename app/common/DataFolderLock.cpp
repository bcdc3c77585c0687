#include "app/common/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace drenchwick::app {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    m_Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (m_Fd < 0) {
        // Most likely the folder cannot be written; the session's own check says so.
        m_Problem = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOSYS) {
        if (errno == EWOULDBLOCK) {
            char text[32] = {};
            ssize_t n = ::pread(m_Fd, text, sizeof text - 1, 0);
            std::string holder = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
                holder.pop_back();
            }
            m_Status = Status::InUse;
            m_Problem = "the data folder " + folder + " is in use by another drenchwick" +
                        (holder.empty() ? std::string() : " (process " + holder + ")") +
                        "; only one can use a data folder at a time (see --data-dir)";
        } else {
            m_Problem = "cannot lock " + path + ": " + std::strerror(errno);
        }
        ::close(m_Fd);
        m_Fd = -1;
        return;
    }
    m_Status = Status::Held;
    // Who holds it, for the message another process shows.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(m_Fd, 0) != 0 || ::pwrite(m_Fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; only the message of another process loses the number.
    }
}

DataFolderLock::~DataFolderLock() {
    if (m_Fd >= 0) {
        ::close(m_Fd); // lets go of the lock
    }
}

} // namespace drenchwick::app
