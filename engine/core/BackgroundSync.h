#pragma once

#include <string>

namespace engine {

// Syncs files just replaced, and the folders holding them, on a thread of its own, so the
// game's thread never waits for the disk. Requests for one path while its sync is still to
// come are one sync, and syncs come at most one every quarter second. The thread is started by the first
// request and finishes every sync asked for before the process ends.
class BackgroundSync {
public:
    using SyncCall = int (*)(int fd);

    // False when no thread can take it (none on this platform, a forked child, too many
    // paths): the caller syncs the file itself.
    static bool Request(const std::string& path, SyncCall sync);
    // The failure of an earlier sync of `path`, told once.
    static bool TakeFailure(const std::string& path, std::string& error);
    // Waits until every requested sync has landed; false with the reason when any failed and
    // was not told yet (every such failure counts as told then, the first one named).
    static bool Finish(std::string& error);
    // Removes `path` (the last name of a file's old version) on the thread: freeing a file
    // waits for the disk. False when no thread can take it (as Request); the caller removes it.
    static bool RequestRemoval(const char* path);
    // Syncs `path` and its folder here and now; false with the reason when the file's sync failed.
    static bool SyncHere(const char* path, SyncCall sync, int& failure);
};

} // namespace engine
