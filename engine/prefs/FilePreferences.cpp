#include "engine/prefs/FilePreferences.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

FilePreferences::FilePreferences(std::string path) : m_Path(std::move(path)) {
    Load();
}

void FilePreferences::Load() {
    if (!Exists(m_Path)) {
        return; // a fresh install
    }
    std::ifstream in(m_Path, std::ios::binary);
    if (!in) {
        SetAside(std::string("it cannot be opened: ") + std::strerror(errno));
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        SetAside("it is not valid JSON");
        return;
    }
    if (!doc.is_object() || !doc.contains("ints") || !doc.contains("floats") || !doc["ints"].is_object() ||
        !doc["floats"].is_object()) {
        SetAside("expected an object with \"ints\" and \"floats\"");
        return;
    }
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    for (auto it = doc["ints"].begin(); it != doc["ints"].end(); ++it) {
        if (!it->is_number_integer()) {
            SetAside("ints." + it.key() + ": expected an integer");
            return;
        }
        ints[it.key()] = it->get<int>();
    }
    for (auto it = doc["floats"].begin(); it != doc["floats"].end(); ++it) {
        if (!it->is_number()) {
            SetAside("floats." + it.key() + ": expected a number");
            return;
        }
        floats[it.key()] = it->get<float>();
    }
    m_Ints = std::move(ints);
    m_Floats = std::move(floats);
}

void FilePreferences::SetAside(const std::string& reason) {
    std::string aside = m_Path + ".damaged";
    for (int n = 2; Exists(aside); ++n) {
        aside = m_Path + ".damaged-" + std::to_string(n);
    }
    if (std::rename(m_Path.c_str(), aside.c_str()) != 0) {
        // It cannot be moved: leave it, and refuse to write over it either.
        Log::Error("[Preferences] " + m_Path + " could not be read (" + reason + ") nor moved aside (" +
                   std::strerror(errno) + "); progress will not be saved this session");
        m_SetAside = m_Path;
        return;
    }
    m_SetAside = aside;
    Log::Warning("[Preferences] " + m_Path + " could not be read (" + reason + "); it was kept as " + aside +
                 " and the game starts from defaults");
}

bool FilePreferences::HasKey(const std::string& key) const {
    return m_Ints.count(key) != 0 || m_Floats.count(key) != 0;
}

int FilePreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_Ints.find(key);
    return it == m_Ints.end() ? defaultValue : it->second;
}

float FilePreferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_Floats.find(key);
    return it == m_Floats.end() ? defaultValue : it->second;
}

void FilePreferences::SetInt(const std::string& key, int value) {
    m_Floats.erase(key);
    m_Ints[key] = value;
}

void FilePreferences::SetFloat(const std::string& key, float value) {
    m_Ints.erase(key);
    m_Floats[key] = value;
}

void FilePreferences::DeleteKey(const std::string& key) {
    m_Ints.erase(key);
    m_Floats.erase(key);
}

void FilePreferences::DeleteAll() {
    m_Ints.clear();
    m_Floats.clear();
}

bool FilePreferences::Flush() {
    if (m_SetAside == m_Path) {
        return false; // the unreadable file could not be moved: never write over it
    }
    nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
    for (const auto& [k, v] : m_Ints) {
        doc["ints"][k] = v;
    }
    for (const auto& [k, v] : m_Floats) {
        doc["floats"][k] = v;
    }
    const std::string text = doc.dump(1) + "\n";
    const std::string temp = m_Path + ".tmp";

    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        Log::Error("[Preferences] Cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        Log::Error("[Preferences] Writing " + temp + " failed: " + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), m_Path.c_str()) != 0) {
        Log::Error("[Preferences] Cannot replace " + m_Path + ": " + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace engine
