#include "engine/services/FileAnalytics.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

FileAnalytics::FileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath,
                             bool remoteConfigRequired)
    : m_Path(std::move(path)), m_Clock(std::move(clock)), m_RemotePath(std::move(remoteConfigPath)),
      m_RemoteRequired(remoteConfigRequired) {}

void FileAnalytics::Initialize() {
    if (m_RemotePath.empty()) {
        return;
    }
    std::ifstream in(m_RemotePath);
    if (!in) {
        if (m_RemoteRequired) {
            Log::Warning("[Analytics] Cannot read the remote settings " + m_RemotePath + ": " +
                         std::strerror(errno) + "; the built-in defaults are kept");
        }
        return; // no remote configuration: every read gives its default
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        problem = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." without the library's tag
        if (std::size_t tag = problem.find("] ");
            problem.rfind("[json.exception", 0) == 0 && tag != std::string::npos) {
            problem = problem.substr(tag + 2);
        }
    }
    if (problem.empty() && !doc.is_object()) {
        problem = "expected a JSON object of values by key, such as {\"debug_v\": \"1.0\"}";
    }
    if (!problem.empty()) {
        Log::Warning("[Analytics] The remote settings " + m_RemotePath + " are damaged (" + problem +
                     "); the built-in defaults are kept");
        return;
    }
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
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
