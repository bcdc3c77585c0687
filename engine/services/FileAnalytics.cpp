/*
 * Writes analytics events as JSON lines to a log and answers remote configuration reads from a map
 * loaded out of an optional file. Both senders build their line in the shared m_Line and hand it
 * to Append, which opens the log on the first event and keeps the descriptor until destruction.
 * While no configuration has been loaded, the map is empty and lookups return the caller's
 * default.
 */
#include "engine/services/FileAnalytics.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace engine {

FileAnalytics::FileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath,
                             bool remoteConfigRequired)
    : m_Path(std::move(path)), m_Clock(std::move(clock)), m_RemotePath(std::move(remoteConfigPath)),
      m_RemoteRequired(remoteConfigRequired) {}

FileAnalytics::~FileAnalytics() {
    if (m_File >= 0) {
        ::close(m_File);
    }
}

void FileAnalytics::Initialize() {
    if (m_RemotePath.empty()) {
        return;
    }
    std::string text, error;
    const DataFile::ReadStatus status = DataFile::Read(m_RemotePath, 1u << 20, text, error);
    if (status != DataFile::ReadStatus::Ok) {
        // A missing file stays silent unless it is required; any other read failure warns either
        // way.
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
        // Strings are kept without their quotes and other values as their JSON text, so 1.5
        // becomes "1.5" and true becomes "true". The replace handler keeps dump from throwing on
        // invalid UTF-8.
        values[it.key()] = it->is_string()
                               ? it->get<std::string>()
                               : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // The values and the ready flag are set before the event is raised, so its handlers already
    // read the new configuration. A later Initialize that fails returns earlier and leaves both as
    // they were.
    m_Remote = std::move(values);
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

// A failed open leaves m_File negative, so the next event tries again. If only the append fails,
// the descriptor is kept. Either way this record is dropped, not queued.
void FileAnalytics::Append(std::string_view record) {
    std::string error;
    // Opened once (until it works), not for every event.
    if ((m_File < 0 && (m_File = DataFile::OpenForAppend(m_Path, error)) < 0) ||
        !DataFile::AppendRecordTo(m_File, m_Path, record, error)) {
        m_WriteFailure.Failed("[Analytics] Cannot append to " + m_Path + ": " + error +
                              "; analytics events are not being recorded");
        return;
    }
    m_WriteFailure.Succeeded();
}

} // namespace engine
