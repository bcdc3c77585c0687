#pragma once

#include "engine/core/JsonWriter.h"
#include "engine/core/WriteFailureLog.h"
#include "engine/services/AnalyticsService.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

// Appends one JSON object a line to a file (analytics.jsonl in the data folder):
// {"time": seconds, "kind": "progression"|"design", "status": "Start"|..., "text": ...}.
// Each line is appended whole or not at all.
// The remote configuration is read on Initialize from an optional JSON object of values by
// key (texts, or numbers read as their text). A damaged file is reported in one warning and
// changes nothing: the configuration stays not ready, so every read gives its default. A
// missing file is normal unless `remoteConfigRequired` (the player named it).
class FileAnalytics : public AnalyticsService {
public:
    FileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath = {},
                  bool remoteConfigRequired = false);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void Initialize() override;
    void SendProgression(ProgressionStatus status, std::string_view text) override;
    void SendDesign(std::string_view text) override;
    bool IsRemoteConfigReady() const override { return m_RemoteReady; }
    std::string RemoteConfigValue(const std::string& key, const std::string& defaultValue) const override;

    const std::string& Path() const { return m_Path; }

private:
    void Append(std::string_view record);

    std::string m_Path;
    std::function<double()> m_Clock;
    std::string m_RemotePath;
    std::map<std::string, std::string> m_Remote;
    bool m_RemoteRequired = false;
    bool m_RemoteReady = false;
    WriteFailureLog m_WriteFailure;
    JsonWriter m_Line; // reused for every event
    int m_File = -1;   // the log, kept open from its first event on
};

} // namespace engine
