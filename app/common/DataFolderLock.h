#pragma once

#include <string>

namespace drenchwick::app {

// Keeps one data folder to one process: the lock is taken on a file in the folder and held
// while the session lives (the system lets go of it when the process ends, even killed), so a
// second program on the same folder learns at start that the folder is in use.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "drenchwick.lock";

    enum class Status { Held, InUse, Unavailable };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status State() const { return m_Status; }
    const std::string& Problem() const { return m_Problem; } // a line for the player when not held

private:
    int m_Fd = -1;
    Status m_Status = Status::Unavailable;
    std::string m_Problem;
};

} // namespace drenchwick::app
