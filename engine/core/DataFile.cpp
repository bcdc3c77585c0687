#include "engine/core/DataFile.h"

#include "engine/core/BackgroundSync.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

const DataFile::SystemCalls kRealCalls{&::write, &::fsync, &::rename};
const DataFile::SystemCalls* s_Calls = &kRealCalls;
std::function<void(const std::string&)> s_Written;
// Second names of replaced versions waiting for the sync thread to remove them; a name still
// taken (the thread is behind) leaves that replacement to free its old version itself.
constexpr const char* kOldNames[] = {".tmp-older0", ".tmp-older1", ".tmp-older2", ".tmp-older3",
                                     ".tmp-older4", ".tmp-older5", ".tmp-older6", ".tmp-older7"};
std::size_t s_OldName = 0;

std::string Reason() {
    return std::strerror(errno);
}

// Writes all of `text`, or says why not.
bool WriteAll(int fd, std::string_view text, std::string& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = s_Calls->write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n == 0 ? "nothing could be written" : Reason();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A path put together in a buffer on the stack (on the heap only when too long for it), so
// saving a file many times a minute does not allocate.
class PathText {
public:
    PathText(std::string_view head, std::string_view tail) {
        const std::size_t size = head.size() + tail.size();
        if (size >= sizeof(m_Small)) {
            m_Large.resize(size + 1);
            m_Data = m_Large.data();
        }
        if (!head.empty()) {
            std::memcpy(m_Data, head.data(), head.size());
        }
        if (!tail.empty()) {
            std::memcpy(m_Data + head.size(), tail.data(), tail.size());
        }
        m_Data[size] = '\0';
    }
    PathText(const PathText&) = delete;
    PathText& operator=(const PathText&) = delete;
    char* Data() { return m_Data; }

private:
    char m_Small[512];
    std::string m_Large;
    char* m_Data = m_Small;
};

std::string_view FolderViewOf(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string FolderOf(const std::string& path) {
    return std::string(FolderViewOf(path));
}

// A rename is durable once the folder holding it is synced; a folder that cannot be synced
// (some file systems) still has the rename, only less surely after a power cut.
void SyncFolder(const std::string& path) {
    PathText folder(FolderViewOf(path), {});
    int fd = ::open(folder.Data(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        s_Calls->fsync(fd);
        ::close(fd);
    }
}

bool Truncate(int fd, off_t size, std::string& error) {
    if (::ftruncate(fd, size) != 0) {
        error = Reason();
        return false;
    }
    return true;
}

// Cuts a record torn by an earlier failed append, so the next one starts on a line of its own.
bool TrimTornRecord(int fd, off_t size, std::string& error) {
    if (size == 0) {
        return true;
    }
    char last = 0;
    if (::pread(fd, &last, 1, size - 1) != 1) {
        error = Reason();
        return false;
    }
    if (last == '\n') {
        return true;
    }
    constexpr off_t kChunk = 4096;
    std::vector<char> buffer(static_cast<std::size_t>(kChunk));
    off_t end = size;
    while (end > 0) {
        off_t start = end > kChunk ? end - kChunk : 0;
        ssize_t n = ::pread(fd, buffer.data(), static_cast<std::size_t>(end - start), start);
        if (n != end - start) {
            error = n < 0 ? Reason() : "the file changed while it was read";
            return false;
        }
        for (off_t i = end - start; i > 0; --i) {
            if (buffer[static_cast<std::size_t>(i - 1)] == '\n') {
                return Truncate(fd, start + i, error);
            }
        }
        end = start;
    }
    return Truncate(fd, 0, error);
}

void Written(const std::string& path) {
    if (s_Written) {
        s_Written(path);
    }
}

} // namespace

bool DataFile::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool DataFile::IsRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

DataFile::ReadStatus DataFile::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                                    std::string& error) {
    text.clear();
    // Non-blocking, so a FIFO opens at once and is then turned down as not a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadStatus::Missing;
        }
        error = Reason();
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = Reason();
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "it holds " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " such a file can need";
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = Reason();
            ::close(fd);
            text.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) {
            break; // it shrank while being read: take what is there
        }
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    ::close(fd);
    return ReadStatus::Ok;
}

bool DataFile::Replace(const std::string& path, std::string_view text, std::string& error, Sync sync) {
    if (sync == Sync::Soon && BackgroundSync::TakeFailure(path, error)) {
        return false; // the last save may never reach the disk: say so, and the next one tries again
    }
    PathText temp(path, ".tmp-XXXXXX");
    int fd = ::mkstemp(temp.Data());
    if (fd < 0) {
        error = "cannot create a temporary file beside it: " + Reason();
        return false;
    }
    ::fchmod(fd, 0644);
    const SystemCalls* calls = s_Calls;
    bool ok = WriteAll(fd, text, error);
    if (ok && sync == Sync::Now && calls->fsync(fd) != 0) {
        error = Reason();
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason();
        ok = false;
    }
    // Soon: the old version gets a second name first, so the rename does not free it here
    // (freeing a file waits for the disk); the sync thread removes that name instead.
    PathText old(path, kOldNames[s_OldName]);
    const bool oldKept = ok && sync == Sync::Soon && ::link(path.c_str(), old.Data()) == 0;
    if (oldKept) {
        s_OldName = (s_OldName + 1) % std::size(kOldNames);
    }
    if (ok && calls->rename(temp.Data(), path.c_str()) != 0) {
        error = Reason();
        ok = false;
    }
    if (oldKept && (!ok || !BackgroundSync::RequestRemoval(old.Data()))) {
        ::unlink(old.Data());
    }
    if (!ok) {
        ::unlink(temp.Data());
        return false;
    }
    if (sync == Sync::Now) {
        SyncFolder(path);
    } else if (!BackgroundSync::Request(path, calls->fsync)) {
        int failure = 0;
        if (!BackgroundSync::SyncHere(path.c_str(), calls->fsync, failure)) {
            error = std::strerror(failure);
            return false;
        }
    }
    Written(path);
    return true;
}

bool DataFile::FinishSyncs(std::string& error) {
    return BackgroundSync::Finish(error);
}

int DataFile::OpenForAppend(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISREG(st.st_mode) ? Reason() : "it is not a regular file";
        ::close(fd);
        return -1;
    }
    if (!TrimTornRecord(fd, st.st_size, error)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool DataFile::AppendRecordTo(int fd, const std::string& path, std::string_view record, std::string& error) {
    off_t before = ::lseek(fd, 0, SEEK_END);
    bool ok = WriteAll(fd, record, error);
    if (!ok && before >= 0) {
        // A full disk took part of the record: take it back, so no half line stays.
        if (::ftruncate(fd, before) != 0) {
            error += " (and the part written could not be taken back: " + Reason() + ")";
        }
    }
    if (ok) {
        Written(path);
    }
    return ok;
}

bool DataFile::AppendRecord(const std::string& path, std::string_view record, std::string& error) {
    const int fd = OpenForAppend(path, error);
    if (fd < 0) {
        return false;
    }
    const bool ok = AppendRecordTo(fd, path, record, error);
    ::close(fd);
    return ok;
}

bool DataFile::AppendRecordSyncedSoon(int fd, const std::string& path, std::string_view record,
                                      std::string& error) {
    if (BackgroundSync::TakeFailure(path, error) || !AppendRecordTo(fd, path, record, error)) {
        return false;
    }
    const SystemCalls* calls = s_Calls;
    if (!BackgroundSync::Request(path, calls->fsync)) {
        int failure = 0;
        if (!BackgroundSync::SyncHere(path.c_str(), calls->fsync, failure)) {
            error = std::strerror(failure);
            return false;
        }
    }
    return true;
}

bool DataFile::FolderWritable(const std::string& folder, std::string& error) {
    std::string probe = folder + "/.write-test-XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = Reason();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void DataFile::RemoveLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        return;
    }
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        // Also the one shared name earlier versions used ("prefs.json.tmp").
        bool shared = name.size() + 1 == prefix.size() && prefix.compare(0, name.size(), name) == 0;
        if (shared || (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)) {
            found.push_back(folder + "/" + name);
        }
    }
    ::closedir(d);
    for (const std::string& f : found) {
        if (IsRegular(f)) {
            ::unlink(f.c_str());
        }
    }
}

void DataFile::SetWrittenListener(std::function<void(const std::string& path)> listener) {
    s_Written = std::move(listener);
}

void DataFile::SetSystemCalls(const SystemCalls* calls) {
    std::string ignored;
    BackgroundSync::Finish(ignored); // no sync handed off still runs through the old table
    s_Calls = calls ? calls : &kRealCalls;
}

} // namespace engine
