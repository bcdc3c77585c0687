/*
 * Appends progression and design events to one list in order of arrival, and serves remote config
 * values from a map. The design queries filter that list by its progression flag.
 */
#include "engine/services/MemoryAnalytics.h"

namespace engine {

void MemoryAnalytics::SendProgression(ProgressionStatus status, std::string_view text) {
    m_Entries.push_back({true, status, std::string(text)});
}

void MemoryAnalytics::SendDesign(std::string_view text) {
    // The status is only a filler for a design event.
    m_Entries.push_back({false, ProgressionStatus::Start, std::string(text)});
}

std::string MemoryAnalytics::RemoteConfigValue(const std::string& key,
                                               const std::string& defaultValue) const {
    auto it = m_Remote.find(key);
    return it == m_Remote.end() ? defaultValue : it->second;
}

void MemoryAnalytics::SetRemoteConfig(std::map<std::string, std::string> values) {
    // The old map is dropped whole: a key absent from the new values falls back to the caller's
    // default.
    m_Remote = std::move(values);
    // Values and flag are in place before the event, so a listener can read them at once.
    m_RemoteReady = true;
    OnRemoteConfigUpdated.Raise();
}

std::vector<std::string> MemoryAnalytics::DesignTexts() const {
    std::vector<std::string> out;
    for (const Entry& e : m_Entries) {
        if (!e.progression) {
            out.push_back(e.text);
        }
    }
    return out;
}

bool MemoryAnalytics::HasDesign(std::string_view text) const {
    for (const Entry& e : m_Entries) {
        if (!e.progression && e.text == text) {
            return true;
        }
    }
    return false;
}

} // namespace engine
