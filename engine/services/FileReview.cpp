#include "engine/services/FileReview.h"

#include "engine/core/Log.h"
#include "engine/services/LocalClock.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

FileReview::FileReview(std::string path, std::string version)
    : m_Path(std::move(path)), m_Version(std::move(version)) {}

void FileReview::RecordLaunch() {
    LoggedReview::RecordLaunch();
    nlohmann::json doc = {{"requests", nlohmann::json::array()}};
    {
        std::ifstream in(m_Path);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json old = nlohmann::json::parse(text.str(), nullptr, false);
            if (!old.is_discarded() && old.is_object() && old.contains("requests") &&
                old["requests"].is_array()) {
                doc = std::move(old);
            } else {
                Log::Warning("[Review] " + m_Path + " could not be read; the record starts again");
            }
        }
    }
    doc["requests"].push_back({{"time", LocalClock::Format(LocalClock::Now())}, {"version", m_Version}});

    std::string temp = m_Path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << "\n";
        if (!out) {
            Log::Warning("[Review] Cannot write " + temp);
            return;
        }
    }
    if (std::rename(temp.c_str(), m_Path.c_str()) != 0) {
        Log::Warning("[Review] Cannot replace " + m_Path);
        return;
    }
    Log::Info("[Review] Recorded in " + m_Path);
}

} // namespace engine
