#pragma once

namespace drenchwick::web {

// The browser's side of the data folder (/data): IndexedDB when the browser has it, else
// memory that lasts until the page closes. Saving copies the folder to IndexedDB in the
// background, one copy at a time.
class WebStorage {
public:
    static constexpr const char* kDataDir = "/data";

    static bool Lasting();         // false: saves last only until the page closes
    static void Save();            // after every write the game makes, and when the page hides
    static void AskPersistence();  // once, on the first touch
    static void SayIfNotLasting(); // once: the log line and the page's notice
};

} // namespace drenchwick::web
