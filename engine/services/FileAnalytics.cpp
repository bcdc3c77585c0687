#include "engine/services/FileAnalytics.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

FileAnalytics::FileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath)
    : m_Path(std::move(path)), m_Clock(std::move(clock)), m_RemotePath(std::move(remoteConfigPath)) {}

void FileAnalytics::Initialize() {
    if (m_RemotePath.empty()) {
        return;
    }
    std::string text, error;
    if (DataFile::Read(m_RemotePath, 1u << 20, text, error) != DataFile::ReadStatus::Ok) {
        return; // no remote configuration: every read gives its default
    }
    StrictJson::Result parsed = StrictJson::Parse(text, 2);
    nlohmann::json doc = parsed.value ? std::move(*parsed.value) : nlohmann::json();
    if (!doc.is_object()) {
        Log::Warning("[Analytics] " + m_RemotePath + ": expected a JSON object of remote values; ignored");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        m_Remote[it.key()] = it->is_string()
                                 ? it->get<std::string>()
                                 : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    m_RemoteReady = true;
    OnRemoteConfigUpdated.Raise();
}

std::string FileAnalytics::RemoteConfigValue(const std::string& key, const std::string& defaultValue) const {
    auto it = m_Remote.find(key);
    return it == m_Remote.end() ? defaultValue : it->second;
}

// The keys in the order a JSON object dump sorts them.
void FileAnalytics::SendProgression(ProgressionStatus status, std::string_view text) {
    m_Line.Clear();
    m_Line.Raw("{\"kind\":\"progression\",\"status\":").String(ToText(status));
    m_Line.Raw(",\"text\":").String(text).Raw(",\"time\":").Number(m_Clock ? m_Clock() : 0.0).Raw("}\n");
    Append(m_Line.Text());
}

void FileAnalytics::SendDesign(std::string_view text) {
    m_Line.Clear();
    m_Line.Raw("{\"kind\":\"design\",\"text\":").String(text);
    m_Line.Raw(",\"time\":").Number(m_Clock ? m_Clock() : 0.0).Raw("}\n");
    Append(m_Line.Text());
}

void FileAnalytics::Append(std::string_view record) {
    std::string error;
    if (!DataFile::AppendRecord(m_Path, record, error)) {
        m_WriteFailure.Failed("[Analytics] Cannot append to " + m_Path + ": " + error +
                              "; analytics events are not being recorded");
        return;
    }
    m_WriteFailure.Succeeded();
}

} // namespace engine
