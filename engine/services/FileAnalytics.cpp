#include "engine/services/FileAnalytics.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

FileAnalytics::FileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath)
    : m_Path(std::move(path)), m_Clock(std::move(clock)), m_RemotePath(std::move(remoteConfigPath)) {}

void FileAnalytics::Initialize() {
    if (m_RemotePath.empty()) {
        return;
    }
    std::ifstream in(m_RemotePath);
    if (!in) {
        return; // no remote configuration: every read gives its default
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("[Analytics] " + m_RemotePath + ": expected a JSON object of remote values; ignored");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        m_Remote[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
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
    Append(line.dump());
}

void FileAnalytics::SendDesign(std::string_view text) {
    nlohmann::json line = {
        {"time", m_Clock ? m_Clock() : 0.0}, {"kind", "design"}, {"text", std::string(text)}};
    Append(line.dump());
}

void FileAnalytics::Append(const std::string& line) {
    std::FILE* f = std::fopen(m_Path.c_str(), "ab");
    if (!f) {
        if (!m_WarnedWrite) {
            Log::Warning("[Analytics] Cannot append to " + m_Path + ": " + std::strerror(errno));
            m_WarnedWrite = true;
        }
        return;
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

} // namespace engine
