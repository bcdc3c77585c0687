#pragma once

#include "engine/core/JsonWriter.h"
#include "engine/core/WriteFailureLog.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

// The durable preference store: one JSON file, `prefs.json`, and beside it a journal of the
// flushes since that file was last written. A flush appends the whole state as one checked line
// to the journal (the save the game asks for after every coin costs one small append, not a new
// file); the file itself is replaced atomically (a uniquely named temporary file renamed over it)
// when the journal grows long and when saving finishes, so at the end of a session it holds the
// last flush and no journal is left. Each line names the file it continues (by a checksum of its
// text), so a journal left behind by a file replaced since is ignored. A process killed at any
// moment loses nothing flushed: the next start reads the file and the journal's last whole line.
// Syncs to disk follow on the sync thread. A flush with nothing changed since the last one
// writes nothing. A file that cannot be read at all (not JSON, not a
// regular file, far too large) is moved aside under a new name with a warning, and the store starts from
// defaults without touching it; a file with only some values unusable keeps the others, and
// a copy of it as it was is kept aside the same way.
class FilePreferences : public PreferenceStore {
public:
    static constexpr std::size_t kMaxBytes = 1u << 20;    // a save of this game takes a few kilobytes
    static constexpr std::size_t kFoldBytes = 256u << 10; // a journal this long is folded into the file

    // `foldBytes` 0: no journal, every flush replaces the file (for storage that copies whole
    // files after each save, where a growing journal costs more than it saves).
    explicit FilePreferences(std::string path, std::size_t foldBytes = kFoldBytes);
    ~FilePreferences() override; // waits for the last flush to reach the disk
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override; // appended to the journal at once; its sync to disk follows on another thread
    // Writes the last flush into the file itself and waits until every flush so far is on disk;
    // false (and the save is failing) when a sync failed.
    bool FinishSaving();
    void Discard(const std::string& key, const std::string& problem) override;

    // The text a store opened on `path` would start from, without touching anything: the
    // journal's last flush when it continues the file, else the file's own text (empty when
    // there is none, or it is no regular file).
    static std::string SavedText(const std::string& path);

    const std::string& Path() const { return m_Path; }
    const std::string& JournalPath() const { return m_JournalPath; }
    const std::string& SetAsidePath() const { return m_SetAside; } // where a damaged file (or its copy) went
    int FilesWritten() const { return m_FilesWritten; }
    // Whether the last flush failed (or none can succeed this session): what was played since
    // the last good one is not on disk.
    bool SaveFailing() const { return m_Blocked || m_WriteFailure.Failing(); }

private:
    void Load();
    bool Recover(const std::string& fileText, std::string& text); // the journal's last line for this file
    bool AppendToJournal(std::string& error);
    bool Fold(std::string& error); // the last flush into the file; the journal is retired
    void CloseJournal();
    void SetAside(const std::string& reason);
    std::string KeepCopy(); // once a session; says where it went, for the warning
    std::string FreeAsideName() const;
    void Changed() {
        m_Dirty = true;
        Revised();
    }

    std::string m_Path;
    std::string m_JournalPath;
    std::string m_RetiredPath; // a folded journal's name until it is removed
    std::string m_SetAside;
    bool m_Blocked = false; // the unreadable file could not be moved: never write over it
    bool m_CopyKept = false;
    bool m_Dirty = false;
    int m_FilesWritten = 0;
    std::size_t m_FoldBytes;
    bool m_Journaled = false;         // this store's own flushes are in the journal, not yet in the file
    std::size_t m_JournalBytes = 0;   // how long the journal is, as far as this store knows
    int m_JournalFd = -1;             // kept open while flushes are appended to it
    std::uint64_t m_FileChecksum = 0; // of the file's text as it is on disk (empty when there is none)
    std::string m_Line;               // the journal line, made again in the same memory on every flush
    WriteFailureLog m_WriteFailure;
    std::map<std::string, int> m_Ints;
    std::map<std::string, float> m_Floats;
    JsonWriter m_Text; // the file's text, made again in the same memory on every flush
};

} // namespace engine
