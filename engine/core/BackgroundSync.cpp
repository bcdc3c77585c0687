#include "engine/core/BackgroundSync.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define DRENCHWICK_SYNC_THREAD 1
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#endif

namespace engine {
namespace {

constexpr std::size_t kFolderPath = 1024;

// The folder part of `path` into `out`; false when it does not fit.
bool FolderOf(const char* path, char (&out)[kFolderPath]) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::strcpy(out, ".");
        return true;
    }
    std::size_t n = slash == path ? 1 : static_cast<std::size_t>(slash - path);
    if (n >= kFolderPath) {
        return false;
    }
    std::memcpy(out, path, n);
    out[n] = '\0';
    return true;
}

int SyncOne(const char* path, bool folder, BackgroundSync::SyncCall sync) {
    int fd = ::open(path, (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        // A file already replaced again or removed has nothing left to sync; a folder that
        // cannot be opened (some file systems) keeps the rename, only less surely after a power cut.
        return 0;
    }
    int failure = 0;
    while (sync(fd) != 0) {
        if (errno != EINTR) {
            failure = errno;
            break;
        }
    }
    ::close(fd);
    return folder ? 0 : failure; // a folder that cannot be synced is not a lost save either
}

#ifdef DRENCHWICK_SYNC_THREAD

// Nothing here allocates once a path has its slot: the thread syncs while the game plays.
class Worker {
public:
    ~Worker() {
        if (!m_Thread) {
            return;
        }
        if (m_Pid != ::getpid()) {
            // A forked child's copy of a thread it does not have (and maybe of a held lock).
            static_cast<void>(m_Thread.release());
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        m_Thread->join(); // every sync asked for lands first
    }

    bool Request(const std::string& path, BackgroundSync::SyncCall sync) {
        if (m_Thread && m_Pid != ::getpid()) {
            return false; // a forked child: its parent's thread is not here
        }
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            Slot* slot = Find(path);
            if (!slot) {
                // A free slot, else one whose path has nothing left to sync or to tell (a program,
                // or a test, that saves into one folder after another).
                for (Slot& s : m_Slots) {
                    if (s.path.empty() || (!s.pending && s.failure == 0 && &s != m_Syncing)) {
                        s.path = path;
                        slot = &s;
                        break;
                    }
                }
            }
            if (!slot) {
                return false;
            }
            slot->sync = sync;
            // A sync already to come covers this one: the thread knows, and waking it for every
            // save would cost the game's thread more than the save.
            wake = !slot->pending;
            slot->pending = true;
            Start();
        }
        if (wake) {
            m_Wake.notify_one();
        }
        return true;
    }

    bool RequestRemoval(const char* path) {
        if (m_Thread && m_Pid != ::getpid()) {
            return false;
        }
        const std::size_t length = std::strlen(path);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_RemovalCount == m_Removals.size() || length >= kFolderPath) {
                return false;
            }
            char* slot = m_Removals[(m_RemovalHead + m_RemovalCount) % m_Removals.size()].data();
            std::memcpy(slot, path, length + 1);
            ++m_RemovalCount;
            Start();
        }
        m_Wake.notify_one();
        return true;
    }

    int TakeFailure(const std::string& path) {
        if (!m_Thread || m_Pid != ::getpid()) {
            return 0;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        Slot* slot = Find(path);
        int failure = slot ? slot->failure : 0;
        if (slot) {
            slot->failure = 0;
        }
        return failure;
    }

    int Finish(std::string& failedPath) {
        if (!m_Thread || m_Pid != ::getpid()) {
            return 0;
        }
        std::unique_lock<std::mutex> lock(m_Mutex);
        ++m_Hurry;
        m_Wake.notify_one();
        m_Idle.wait(lock, [this] { return !m_Busy && !AnyPending(); });
        --m_Hurry;
        int failure = 0;
        for (Slot& s : m_Slots) { // every failure is told here, the first one by name
            if (s.failure != 0 && failure == 0) {
                failure = s.failure;
                failedPath = s.path;
            }
            s.failure = 0;
        }
        return failure;
    }

private:
    struct Slot {
        std::string path; // changed only while not synced, so the thread reads it unlocked while it syncs
        BackgroundSync::SyncCall sync = nullptr;
        bool pending = false;
        int failure = 0; // errno of the last failed sync not yet told
    };

    Slot* Find(const std::string& path) {
        for (Slot& s : m_Slots) {
            if (!s.path.empty() && s.path == path) {
                return &s;
            }
        }
        return nullptr;
    }

    void Start() { // with the lock held
        if (!m_Thread) {
            m_Pid = ::getpid();
            m_Thread = std::make_unique<std::thread>([this] { Run(); });
        }
    }

    bool AnyPending() const {
        if (m_RemovalCount > 0) {
            return true;
        }
        for (const Slot& s : m_Slots) {
            if (s.pending) {
                return true;
            }
        }
        return false;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            if (m_RemovalCount > 0) {
                // Old versions go at once: no disk sync waits on them.
                char path[kFolderPath];
                std::memcpy(path, m_Removals[m_RemovalHead].data(), kFolderPath);
                m_RemovalHead = (m_RemovalHead + 1) % m_Removals.size();
                --m_RemovalCount;
                m_Busy = true;
                lock.unlock();
                ::unlink(path);
                lock.lock();
                continue;
            }
            Slot* next = nullptr;
            for (Slot& s : m_Slots) {
                if (s.pending) {
                    next = &s;
                    break;
                }
            }
            if (!next) {
                m_Busy = false;
                m_Idle.notify_all();
                if (m_Stop) {
                    return;
                }
                m_Wake.wait(lock);
                continue;
            }
            // A save after every coin needs no sync of its own: at most one every kGap, so
            // the disk is not kept busy, and a power cut loses at most that moment. Waiting
            // for the syncs (at exit, a folder handed on) does not wait for the gap.
            const auto due = m_LastSync + kGap;
            if (m_Hurry == 0 && !m_Stop && std::chrono::steady_clock::now() < due) {
                m_Wake.wait_until(lock, due, [this] { return m_Hurry > 0 || m_Stop || m_RemovalCount > 0; });
                continue;
            }
            next->pending = false;
            m_Busy = true;
            m_Syncing = next;
            const BackgroundSync::SyncCall sync = next->sync;
            lock.unlock();
            int failure = 0;
            BackgroundSync::SyncHere(next->path.c_str(), sync, failure);
            lock.lock();
            m_Syncing = nullptr;
            m_LastSync = std::chrono::steady_clock::now();
            if (failure != 0) {
                next->failure = failure;
            }
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::array<Slot, 8> m_Slots; // the few files saved often
    Slot* m_Syncing = nullptr;   // the slot whose path the thread reads unlocked now
    std::array<std::array<char, kFolderPath>, 16> m_Removals; // a ring of old versions to remove
    std::size_t m_RemovalHead = 0;
    std::size_t m_RemovalCount = 0;
    std::unique_ptr<std::thread> m_Thread;
    pid_t m_Pid = 0;
    bool m_Busy = false;
    bool m_Stop = false;
    int m_Hurry = 0; // callers waiting for every sync to land
    std::chrono::steady_clock::time_point m_LastSync{};
    static constexpr std::chrono::milliseconds kGap{250};
};

Worker& TheWorker() {
    static Worker s_Worker;
    return s_Worker;
}

std::string Described(const std::string& path, int failure) {
    return path + " could not be synced to disk: " + std::strerror(failure);
}

#endif

} // namespace

bool BackgroundSync::SyncHere(const char* path, SyncCall sync, int& failure) {
    failure = SyncOne(path, false, sync);
    char folder[kFolderPath];
    if (FolderOf(path, folder)) {
        SyncOne(folder, true, sync);
    }
    return failure == 0;
}

#ifdef DRENCHWICK_SYNC_THREAD

bool BackgroundSync::Request(const std::string& path, SyncCall sync) {
    return TheWorker().Request(path, sync);
}

bool BackgroundSync::RequestRemoval(const char* path) {
    return TheWorker().RequestRemoval(path);
}

bool BackgroundSync::TakeFailure(const std::string& path, std::string& error) {
    int failure = TheWorker().TakeFailure(path);
    if (failure != 0) {
        error = Described(path, failure);
    }
    return failure != 0;
}

bool BackgroundSync::Finish(std::string& error) {
    std::string path;
    int failure = TheWorker().Finish(path);
    if (failure != 0) {
        error = Described(path, failure);
    }
    return failure == 0;
}

#else

bool BackgroundSync::Request(const std::string&, SyncCall) {
    return false;
}
bool BackgroundSync::RequestRemoval(const char*) {
    return false;
}
bool BackgroundSync::TakeFailure(const std::string&, std::string&) {
    return false;
}
bool BackgroundSync::Finish(std::string&) {
    return true;
}

#endif

} // namespace engine
