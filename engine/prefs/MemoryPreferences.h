#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>

namespace engine {

// A preference store that lives in memory only; Flush copies the values into a
// "flushed" view, so tests can tell what a real store would have made durable.
class MemoryPreferences : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override;

    int FlushCount() const { return m_Flushes; }
    bool FlushedHasKey(const std::string& key) const;
    int FlushedInt(const std::string& key, int defaultValue = 0) const;

private:
    std::map<std::string, int> m_Ints;
    std::map<std::string, float> m_Floats;
    std::map<std::string, int> m_FlushedInts;
    std::map<std::string, float> m_FlushedFloats;
    int m_Flushes = 0;
};

} // namespace engine
