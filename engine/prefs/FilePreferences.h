#pragma once

#include "engine/core/JsonWriter.h"
#include "engine/core/WriteFailureLog.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstddef>
#include <map>
#include <string>

namespace engine {

// The durable preference store: one JSON file, replaced atomically on Flush (a uniquely named
// temporary file is written, then renamed over the old one, and synced to disk soon after on
// the sync thread), so a process killed at any moment leaves either the old or the new file. A flush with
// nothing changed since the last one writes nothing. A file that cannot be read at all (not JSON, not a
// regular file, far too large) is moved aside under a new name with a warning, and the store starts from
// defaults without touching it; a file with only some values unusable keeps the others, and
// a copy of it as it was is kept aside the same way.
class FilePreferences : public PreferenceStore {
public:
    static constexpr std::size_t kMaxBytes = 1u << 20; // a save of this game takes a few kilobytes

    explicit FilePreferences(std::string path);
    ~FilePreferences() override; // waits for the last flush to reach the disk

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override; // the file is replaced at once; its sync to disk follows on another thread
    // Waits until every flush so far is on disk; false (and the save is failing) when a sync failed.
    bool FinishSaving();
    void Discard(const std::string& key, const std::string& problem) override;

    const std::string& Path() const { return m_Path; }
    const std::string& SetAsidePath() const { return m_SetAside; } // where a damaged file (or its copy) went
    int FilesWritten() const { return m_FilesWritten; }
    // Whether the last flush failed (or none can succeed this session): what was played since
    // the last good one is not on disk.
    bool SaveFailing() const { return m_Blocked || m_WriteFailure.Failing(); }

private:
    void Load();
    void SetAside(const std::string& reason);
    std::string KeepCopy(); // once a session; says where it went, for the warning
    std::string FreeAsideName() const;
    void Changed() { m_Dirty = true; }

    std::string m_Path;
    std::string m_SetAside;
    bool m_Blocked = false; // the unreadable file could not be moved: never write over it
    bool m_CopyKept = false;
    bool m_Dirty = false;
    int m_FilesWritten = 0;
    WriteFailureLog m_WriteFailure;
    std::map<std::string, int> m_Ints;
    std::map<std::string, float> m_Floats;
    JsonWriter m_Text; // the file's text, made again in the same memory on every flush
};

} // namespace engine
