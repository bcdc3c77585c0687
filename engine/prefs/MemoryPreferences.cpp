/*
 * Holds preferences in memory alone, as two maps with a second pair beside them. Setters and
 * deletes change the live pair and report a revision; Flush copies it over the second pair, which
 * the Flushed methods read. What was set since the last Flush is therefore missing there.
 */
#include "engine/prefs/MemoryPreferences.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

bool MemoryPreferences::HasKey(const std::string& key) const {
    return m_Ints.count(key) != 0 || m_Floats.count(key) != 0;
}

int MemoryPreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_Ints.find(key);
    return it == m_Ints.end() ? defaultValue : it->second;
}

float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_Floats.find(key);
    return it == m_Floats.end() ? defaultValue : it->second;
}

void MemoryPreferences::SetInt(const std::string& key, int value) {
    // A key has one type at a time, so the later setter wins.
    m_Floats.erase(key);
    m_Ints[key] = value;
    Revised();
}

void MemoryPreferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("[Preferences] Refused to save " + key + ": not a finite number; it keeps its value");
        return;
    }
    m_Ints.erase(key);
    m_Floats[key] = value;
    Revised();
}

void MemoryPreferences::DeleteKey(const std::string& key) {
    m_Ints.erase(key);
    m_Floats.erase(key);
    Revised();
}

void MemoryPreferences::DeleteAll() {
    m_Ints.clear();
    m_Floats.clear();
    Revised();
}

// Replaces the whole snapshot, so deleted keys leave it too. It counts calls even when nothing
// changed.
bool MemoryPreferences::Flush() {
    m_FlushedInts = m_Ints;
    m_FlushedFloats = m_Floats;
    ++m_Flushes;
    return true;
}

bool MemoryPreferences::FlushedHasKey(const std::string& key) const {
    return m_FlushedInts.count(key) != 0 || m_FlushedFloats.count(key) != 0;
}

// Gives the default for a key flushed as a float.
int MemoryPreferences::FlushedInt(const std::string& key, int defaultValue) const {
    auto it = m_FlushedInts.find(key);
    return it == m_FlushedInts.end() ? defaultValue : it->second;
}

} // namespace engine
