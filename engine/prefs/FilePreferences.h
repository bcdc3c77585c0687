#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <string>

namespace engine {

// The durable preference store: one JSON file, replaced atomically on Flush (a temporary
// file is written and synced, then renamed over the old one), so a process killed at any
// moment leaves either the old or the new file. A file that cannot be read is moved aside
// under a new name with a warning, and the store starts from defaults without touching it.
class FilePreferences : public PreferenceStore {
public:
    explicit FilePreferences(std::string path);

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override;

    const std::string& Path() const { return m_Path; }
    const std::string& SetAsidePath() const { return m_SetAside; } // where a damaged file went, or empty

private:
    void Load();
    void SetAside(const std::string& reason);

    std::string m_Path;
    std::string m_SetAside;
    std::map<std::string, int> m_Ints;
    std::map<std::string, float> m_Floats;
};

} // namespace engine
