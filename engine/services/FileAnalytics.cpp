#include "engine/services/FileAnalytics.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

FileAnalytics::FileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath,
                             bool remoteConfigRequired)
    : m_Path(std::move(path)), m_Clock(std::move(clock)), m_RemotePath(std::move(remoteConfigPath)),
      m_RemoteRequired(remoteConfigRequired) {}

void FileAnalytics::Initialize() {
    if (m_RemotePath.empty()) {
        return;
    }
    std::string text, error;
    const DataFile::ReadStatus status = DataFile::Read(m_RemotePath, 1u << 20, text, error);
    if (status != DataFile::ReadStatus::Ok) {
        if (status != DataFile::ReadStatus::Missing || m_RemoteRequired) {
            Log::Warning("[Analytics] Cannot read the remote settings " + m_RemotePath + ": " + error +
                         "; the built-in defaults are kept");
        }
        return; // no remote configuration: every read gives its default
    }
    StrictJson::Result parsed = StrictJson::Parse(text, 2);
    std::string problem = parsed.value ? "" : parsed.error;
    if (parsed.value && !parsed.value->is_object()) {
        problem = "expected a JSON object of values by key, such as {\"debug_v\": \"1.0\"}";
    }
    if (!problem.empty()) {
        Log::Warning("[Analytics] The remote settings " + m_RemotePath + " are damaged (" + problem +
                     "); the built-in defaults are kept");
        return;
    }
    std::map<std::string, std::string> values;
    for (auto it = parsed.value->begin(); it != parsed.value->end(); ++it) {
        values[it.key()] = it->is_string()
                               ? it->get<std::string>()
                               : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    m_Remote = std::move(values);
    m_RemoteReady = true;
    OnRemoteConfigUpdated.Raise();
}

std::string FileAnalytics::RemoteConfigValue(const std::string& key, const std::string& defaultValue) const {
    auto it = m_Remote.find(key);
    return it == m_Remote.end() ? defaultValue : it->second;
}

void FileAnalytics::SendProgression(ProgressionStatus status, std::string_view text) {
    nlohmann::json line = {{"time", m_Clock ? m_Clock() : 0.0},
                           {"kind", "progression"},
                           {"status", ToText(status)},
                           {"text", std::string(text)}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalytics::SendDesign(std::string_view text) {
    nlohmann::json line = {
        {"time", m_Clock ? m_Clock() : 0.0}, {"kind", "design"}, {"text", std::string(text)}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalytics::Append(const std::string& line) {
    std::string error;
    if (!DataFile::AppendRecord(m_Path, line + "\n", error)) {
        m_WriteFailure.Failed("[Analytics] Cannot append to " + m_Path + ": " + error +
                              "; analytics events are not being recorded");
        return;
    }
    m_WriteFailure.Succeeded();
}

} // namespace engine
