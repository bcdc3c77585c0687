#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// The program's own files on disk. A whole file is replaced atomically (written to a uniquely
// named temporary file beside it, synced, then renamed over it), so a kill at any moment leaves
// the old file or the new one; a record is appended whole or not at all. A file saved often
// may leave its syncs to a thread of their own (`Sync::Soon`), see Replace. Reading opens only
// regular files and never blocks, so a FIFO or a device in the data folder cannot hang the
// program. Failures return false with the reason in `error`; nothing here logs.
class DataFile {
public:
    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

    static ReadStatus Read(const std::string& path, std::size_t maxBytes, std::string& text,
                           std::string& error);
    // Now: the temporary file is synced before the rename and the folder after it, so even a
    // power cut leaves the old file or the new one. Soon: the rename comes at once and the
    // syncs follow on another thread, at most one every quarter second. A killed process loses nothing (the
    // kernel holds the new file whole), and only a power cut in the moment before the sync lands could lose
    // the change; a sync that failed there is the error of the next Soon replacement of the same path, or of
    // FinishSyncs. Soon also leaves freeing the old version to that thread (it keeps a temporary
    // name until then, which RemoveLeftovers takes away after a kill). Where there are no threads,
    // Soon is Now.
    enum class Sync { Now, Soon };
    static bool Replace(const std::string& path, std::string_view text, std::string& error,
                        Sync sync = Sync::Now);
    // Waits until every sync handed off has landed; false, with the reason, when one failed
    // since the last time a failure was told.
    static bool FinishSyncs(std::string& error);
    // `record` is one whole line, newline included. A record torn by an earlier failure is
    // cut off first, so the file stays a sequence of whole records.
    static bool AppendRecord(const std::string& path, std::string_view record, std::string& error);
    // For a file appended to often: the descriptor AppendRecord opens (a regular file only, a
    // torn record cut off), for the caller to keep and close; -1 with the reason when it cannot.
    static int OpenForAppend(const std::string& path, std::string& error);
    // One record appended through such a descriptor of `path`, whole or not at all.
    static bool AppendRecordTo(int fd, const std::string& path, std::string_view record, std::string& error);
    // As AppendRecordTo, and the file is then synced on the sync thread as a Sync::Soon
    // replacement is: a sync that failed there is the error of the next such append of `path`.
    static bool AppendRecordSyncedSoon(int fd, const std::string& path, std::string_view record,
                                       std::string& error);
    // Whether files can be created in `folder` (tried with a temporary file, removed at once).
    static bool FolderWritable(const std::string& folder, std::string& error);
    // Removes temporary files a killed replacement of `path` left behind. Only for the one
    // process that owns the folder: another's write in progress would be taken away.
    static void RemoveLeftovers(const std::string& path);
    static bool IsRegular(const std::string& path);
    static bool Exists(const std::string& path); // anything at all, even a FIFO or a broken link

    // The one place every successful write passes: a front end that must sync files
    // elsewhere after they change (the browser's storage) listens here.
    static void SetWrittenListener(std::function<void(const std::string& path)> listener);

    // The system calls the writes go through, so tests can play a full disk or a kill
    // between two steps of a write.
    struct SystemCalls {
        ssize_t (*write)(int fd, const void* data, std::size_t size);
        int (*fsync)(int fd);
        int (*rename)(const char* from, const char* to);
    };
    static void SetSystemCalls(const SystemCalls* calls); // nullptr: the real ones; finishes the syncs first
};

} // namespace engine
