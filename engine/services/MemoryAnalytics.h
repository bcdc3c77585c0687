/*
 * An analytics backend that sends nothing: events gather in one list, which a test reads back
 * whole or by design text. Remote config starts out not ready and becomes ready with the first
 * SetRemoteConfig, after which it stays so.
 */
#pragma once

#include "engine/services/AnalyticsService.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Keeps every event in memory, for tests; remote values can be set by hand.
class MemoryAnalytics : public AnalyticsService {
public:
    struct Entry {
        // Tells the two kinds apart; `status` has meaning only when this is true.
        bool progression = false;
        ProgressionStatus status = ProgressionStatus::Start;
        std::string text;
    };

    void Initialize() override { ++m_Initialized; }
    void SendProgression(ProgressionStatus status, std::string_view text) override;
    void SendDesign(std::string_view text) override;
    bool IsRemoteConfigReady() const override { return m_RemoteReady; }
    std::string RemoteConfigValue(const std::string& key, const std::string& defaultValue) const override;

    void SetRemoteConfig(std::map<std::string, std::string> values); // marks it ready and notifies

    // Refers to the live list, so later events and Clear() show through it.
    const std::vector<Entry>& Entries() const { return m_Entries; }
    std::vector<std::string> DesignTexts() const;
    bool HasDesign(std::string_view text) const;
    int Initialized() const { return m_Initialized; }
    // Drops the events only; remote values and the initialisation count stay.
    void Clear() { m_Entries.clear(); }

private:
    std::vector<Entry> m_Entries;
    std::map<std::string, std::string> m_Remote;
    bool m_RemoteReady = false;
    int m_Initialized = 0;
};

} // namespace engine
