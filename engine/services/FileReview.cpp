/*
 * Adds one entry per launched review flow to a JSON file by reading the whole record, appending to
 * its list and replacing the file. A record that is missing, unreadable or of another shape gives
 * way to an empty list, so the launch is still written down. A failed write ends in a warning, and
 * the caller is not told.
 */
#include "engine/services/FileReview.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/services/LocalClock.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr std::size_t kMaxRecordBytes = 1u << 20;
constexpr std::size_t kMaxRequests = 1000; // the oldest go first beyond this
} // namespace

FileReview::FileReview(std::string path, std::string version)
    : m_Path(std::move(path)), m_Version(std::move(version)) {}

void FileReview::RecordLaunch() {
    LoggedReview::RecordLaunch();
    nlohmann::json doc = {{"requests", nlohmann::json::array()}};
    std::string text, error;
    const DataFile::ReadStatus status = DataFile::Read(m_Path, kMaxRecordBytes, text, error);
    if (status == DataFile::ReadStatus::Ok) {
        StrictJson::Result old = StrictJson::Parse(text, 3);
        if (old.value && old.value->is_object() && old.value->contains("requests") &&
            (*old.value)["requests"].is_array()) {
            // The whole object is taken over, so keys beside "requests" survive the rewrite.
            doc = std::move(*old.value);
        } else {
            Log::Warning("[Review] " + m_Path + " is not a record of requests; it starts again");
        }
    } else if (status != DataFile::ReadStatus::Missing) {
        Log::Warning("[Review] Cannot read " + m_Path + ": " + error + "; the record starts again");
    }
    nlohmann::json& requests = doc["requests"];
    requests.push_back({{"time", LocalClock::Format(LocalClock::Now())}, {"version", m_Version}});
    // With 1000 entries on file the new one makes 1001, and one erase drops the oldest.
    while (requests.size() > kMaxRequests) {
        requests.erase(requests.begin());
    }
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // make dump throw.
    if (!DataFile::Replace(m_Path, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                           error)) {
        Log::Warning("[Review] Cannot write " + m_Path + ": " + error);
        return;
    }
    Log::Info("[Review] Recorded in " + m_Path);
}

} // namespace engine
