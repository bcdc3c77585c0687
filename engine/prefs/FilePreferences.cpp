#include "engine/prefs/FilePreferences.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxDepth = 8; // the format needs 2; a list for a value is one bad value, not a bad file
constexpr std::size_t kMaxListed = 10; // bad values a warning names one by one

bool ToInt(const nlohmann::json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
            return false;
        }
    } else if (v.is_number_integer()) {
        long long i = v.get<long long>();
        if (i < INT_MIN || i > INT_MAX) {
            return false;
        }
    } else {
        return false;
    }
    out = v.get<int>();
    return true;
}

bool ToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

} // namespace

FilePreferences::FilePreferences(std::string path) : m_Path(std::move(path)) {
    Load();
}

FilePreferences::~FilePreferences() {
    FinishSaving();
}

bool FilePreferences::FinishSaving() {
    std::string error;
    if (m_FilesWritten == 0 || DataFile::FinishSyncs(error)) {
        return true;
    }
    m_WriteFailure.Failed("[Preferences] Cannot save progress to " + m_Path + ": " + error +
                          "; progress is not being saved (every later save tries again)");
    m_Dirty = true; // the next flush writes it all again
    return false;
}

void FilePreferences::Load() {
    std::string text, error;
    switch (DataFile::Read(m_Path, kMaxBytes, text, error)) {
    case DataFile::ReadStatus::Missing:
        return; // a fresh install
    case DataFile::ReadStatus::Ok:
        break;
    default:
        SetAside(error);
        return;
    }
    StrictJson::Result parsed = StrictJson::Parse(text, kMaxDepth);
    if (!parsed.value) {
        SetAside("it is " + parsed.error);
        return;
    }
    nlohmann::json& doc = *parsed.value;
    if (!doc.is_object() || !doc.contains("ints") || !doc.contains("floats") || !doc["ints"].is_object() ||
        !doc["floats"].is_object()) {
        SetAside("expected an object with \"ints\" and \"floats\"");
        return;
    }
    // Values that cannot be used are dropped one by one; every other value is kept.
    std::vector<std::string> bad;
    std::set<std::string> given;
    for (const std::string& d : parsed.duplicates) {
        bad.push_back(d + " (given twice)");
        std::size_t dot = d.find('.');
        given.insert(dot == std::string::npos ? d : d.substr(dot + 1));
    }
    for (auto it = doc["ints"].begin(); it != doc["ints"].end(); ++it) {
        int v = 0;
        if (given.count(it.key())) {
            continue;
        }
        if (doc["floats"].contains(it.key())) {
            bad.push_back("ints." + it.key() + " (also a float)");
        } else if (!ToInt(*it, v)) {
            bad.push_back("ints." + it.key() + " (" + StrictJson::Describe(*it) +
                          ", expected a whole number from " + std::to_string(INT_MIN) + " to " +
                          std::to_string(INT_MAX) + ")");
        } else {
            m_Ints[it.key()] = v;
        }
    }
    for (auto it = doc["floats"].begin(); it != doc["floats"].end(); ++it) {
        float v = 0.0f;
        if (given.count(it.key())) {
            continue;
        }
        if (doc["ints"].contains(it.key())) {
            bad.push_back("floats." + it.key() + " (also a whole number)");
        } else if (!ToFloat(*it, v)) {
            bad.push_back("floats." + it.key() + " (" + StrictJson::Describe(*it) +
                          ", expected a finite number)");
        } else {
            m_Floats[it.key()] = v;
        }
    }
    if (bad.empty()) {
        return;
    }
    std::string list;
    for (std::size_t i = 0; i < bad.size() && i < kMaxListed; ++i) {
        list += (i ? ", " : "") + bad[i];
    }
    if (bad.size() > kMaxListed) {
        list += " and " + std::to_string(bad.size() - kMaxListed) + " more";
    }
    std::string copy = KeepCopy();
    Changed(); // the next save leaves them out
    Log::Warning("[Preferences] " + m_Path + ": " + std::to_string(bad.size()) +
                 (bad.size() == 1 ? " saved value" : " saved values") +
                 " could not be used and start again from their defaults: " + list + copy);
}

std::string FilePreferences::FreeAsideName() const {
    std::string aside = m_Path + ".damaged";
    for (int n = 2; DataFile::Exists(aside); ++n) {
        aside = m_Path + ".damaged-" + std::to_string(n);
    }
    return aside;
}

void FilePreferences::SetAside(const std::string& reason) {
    std::string aside = FreeAsideName();
    if (std::rename(m_Path.c_str(), aside.c_str()) != 0) {
        // It cannot be moved: leave it, and refuse to write over it either.
        Log::Error("[Preferences] " + m_Path + " could not be read (" + reason + ") nor moved aside (" +
                   std::strerror(errno) + "); progress will not be saved this session");
        m_SetAside = m_Path;
        m_Blocked = true;
        return;
    }
    m_SetAside = aside;
    Log::Warning("[Preferences] " + m_Path + " could not be read (" + reason + "); it was kept as " + aside +
                 " and the game starts from defaults");
}

std::string FilePreferences::KeepCopy() {
    if (m_CopyKept) {
        return "; the file as it was is kept as " + m_SetAside;
    }
    std::string text, error;
    std::string aside = FreeAsideName();
    if (DataFile::Read(m_Path, kMaxBytes, text, error) != DataFile::ReadStatus::Ok ||
        !DataFile::Replace(aside, text, error)) {
        return "; no copy of the file could be kept (" + error + ")";
    }
    m_CopyKept = true;
    m_SetAside = aside;
    return "; the file as it was is kept as " + aside;
}

void FilePreferences::Discard(const std::string& key, const std::string& problem) {
    if (!HasKey(key)) {
        return;
    }
    std::string copy = KeepCopy();
    DeleteKey(key);
    Log::Warning("[Preferences] " + m_Path + ": the saved " + key + " " + problem +
                 "; it starts again from its default" + copy);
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
    auto it = m_Ints.find(key);
    if (it != m_Ints.end() && it->second == value) {
        return;
    }
    m_Floats.erase(key);
    m_Ints[key] = value;
    Changed();
}

void FilePreferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no such number: it would be written as null and lose the whole file.
        Log::Error("[Preferences] Refused to save " + key + ": " + std::to_string(value) +
                   " is not a finite number; it keeps its value");
        return;
    }
    auto it = m_Floats.find(key);
    if (it != m_Floats.end() && it->second == value) {
        return;
    }
    m_Ints.erase(key);
    m_Floats[key] = value;
    Changed();
}

void FilePreferences::DeleteKey(const std::string& key) {
    if (m_Ints.erase(key) + m_Floats.erase(key) > 0) {
        Changed();
    }
}

void FilePreferences::DeleteAll() {
    if (!m_Ints.empty() || !m_Floats.empty()) {
        Changed();
    }
    m_Ints.clear();
    m_Floats.clear();
}

bool FilePreferences::Flush() {
    if (m_Blocked) {
        return false;
    }
    if (!m_Dirty) {
        return true; // the file already holds every value
    }
    // As a JSON dump with an indent of one writes the document {"floats": {...}, "ints": {...}}.
    auto object = [this](const auto& values) {
        if (values.empty()) {
            m_Text.Raw("{}");
            return;
        }
        m_Text.Raw("{\n");
        bool first = true;
        for (const auto& [k, v] : values) {
            m_Text.Raw(first ? "  " : ",\n  ").String(k).Raw(": ");
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                m_Text.Number(static_cast<double>(v));
            } else {
                m_Text.Integer(v);
            }
            first = false;
        }
        m_Text.Raw("\n }");
    };
    m_Text.Clear();
    m_Text.Raw("{\n \"floats\": ");
    object(m_Floats);
    m_Text.Raw(",\n \"ints\": ");
    object(m_Ints);
    m_Text.Raw("\n}\n");
    std::string error;
    // Saved after every coin: the file is replaced at once, and its sync to disk left to the
    // sync thread (a killed process loses nothing; see DataFile::Sync).
    if (!DataFile::Replace(m_Path, m_Text.Text(), error, DataFile::Sync::Soon)) {
        m_WriteFailure.Failed("[Preferences] Cannot save progress to " + m_Path + ": " + error +
                              "; progress is not being saved (every later save tries again)");
        return false;
    }
    if (m_WriteFailure.Failing()) {
        Log::Info("[Preferences] Progress is saved again to " + m_Path);
    }
    m_WriteFailure.Succeeded();
    m_Dirty = false;
    ++m_FilesWritten;
    return true;
}

} // namespace engine
