#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// The program's own files on disk. A whole file is replaced atomically (written to a uniquely
// named temporary file beside it, synced, then renamed over it), so a kill at any moment leaves
// the old file or the new one; a record is appended whole or not at all. Reading opens only
// regular files and never blocks, so a FIFO or a device in the data folder cannot hang the
// program. Failures return false with the reason in `error`; nothing here logs.
class DataFile {
public:
    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

    static ReadStatus Read(const std::string& path, std::size_t maxBytes, std::string& text,
                           std::string& error);
    static bool Replace(const std::string& path, std::string_view text, std::string& error);
    // `record` is one whole line, newline included. A record torn by an earlier failure is
    // cut off first, so the file stays a sequence of whole records.
    static bool AppendRecord(const std::string& path, std::string_view record, std::string& error);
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
    static void SetSystemCalls(const SystemCalls* calls); // nullptr: the real ones
};

} // namespace engine
