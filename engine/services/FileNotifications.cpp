/*
 * Keeps a schedule of reminders in memory by id and mirrors it to a JSON file. The constructor
 * loads that file; Send and Cancel change the map first and then have Save rewrite the file whole.
 * Nothing here fires a reminder: its status is worked out by comparing its fire time with the
 * clock. Channels stay in memory and are not written.
 */
#include "engine/services/FileNotifications.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/services/LocalClock.h"

#include <climits>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace engine {

namespace {

constexpr std::size_t kMaxBytes = 1u << 20; // a schedule of a few reminders

// A missing key or a value of the wrong type gives the fallback, and an integer outside T's range
// is clamped: an int id of 3000000000 becomes 2147483647, while 2.0 is not an integer and falls
// back.
template <class T> T Field(const nlohmann::json& n, const char* key, T fallback) {
    auto it = n.find(key);
    if (it == n.end()) {
        return fallback;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        if (!it->is_number_integer()) {
            return fallback;
        }
        // An unsigned value above LLONG_MAX would turn negative when read as long long, so it is
        // capped before the clamp below.
        long long v = it->is_number_unsigned() && it->template get<unsigned long long>() > LLONG_MAX
                          ? LLONG_MAX
                          : it->template get<long long>();
        return v < std::numeric_limits<T>::min()   ? std::numeric_limits<T>::min()
               : v > std::numeric_limits<T>::max() ? std::numeric_limits<T>::max()
                                                   : static_cast<T>(v);
    }
}

} // namespace

FileNotifications::FileNotifications(std::string path) : m_Path(std::move(path)) {
    std::string text, error;
    DataFile::ReadStatus status = DataFile::Read(m_Path, kMaxBytes, text, error);
    if (status == DataFile::ReadStatus::Missing) {
        return;
    }
    StrictJson::Result parsed;
    if (status == DataFile::ReadStatus::Ok) {
        parsed = StrictJson::Parse(text, 3);
    }
    const nlohmann::json* doc = parsed.value ? &*parsed.value : nullptr;
    // The order matters: a const json may only be indexed with a key that exists, so contains
    // comes before the lookup.
    if (!doc || !doc->is_object() || !doc->contains("pending") || !(*doc)["pending"].is_array()) {
        Log::Warning("[Notifications] " + m_Path + " could not be read (" +
                     (status != DataFile::ReadStatus::Ok ? error
                      : !parsed.value                    ? parsed.error
                                                         : std::string("expected {\"pending\": [...]}")) +
                     "); the schedule starts empty");
        return;
    }
    for (const auto& n : (*doc)["pending"]) {
        if (!n.is_object()) {
            continue;
        }
        Notification item;
        item.id = Field<int>(n, "id", 0);
        item.channel = Field<std::string>(n, "channel", "");
        item.title = Field<std::string>(n, "title", "");
        item.text = Field<std::string>(n, "text", "");
        item.smallIcon = Field<std::string>(n, "smallIcon", "");
        item.fireTime = Field<std::int64_t>(n, "fireTime", 0);
        // For a repeated id the last entry wins; entries without an id all share 0.
        m_Pending[item.id] = item;
    }
}

std::int64_t FileNotifications::Now() const {
    return LocalClock::Now();
}

NotificationService::Status FileNotifications::GetStatus(int id) const {
    auto it = m_Pending.find(id);
    if (it == m_Pending.end()) {
        return Status::Unknown;
    }
    // A fire time equal to now counts as delivered: with fireTime 100, 99 is Scheduled and 100 is
    // Delivered. Delivered entries stay in the map until cancelled or replaced.
    return it->second.fireTime > Now() ? Status::Scheduled : Status::Delivered;
}

void FileNotifications::Cancel(int id) {
    if (m_Pending.erase(id) > 0) {
        Save();
    }
}

void FileNotifications::RegisterChannel(const Channel& channel) {
    m_Channels[channel.id] = channel;
}

void FileNotifications::Send(const Notification& notification) {
    m_Pending[notification.id] = notification;
    Save();
}

void FileNotifications::Save() {
    // A braced pair starting with a string makes an object here, so an empty schedule is still
    // written with its "pending" array, which the constructor requires.
    nlohmann::json doc = {{"pending", nlohmann::json::array()}};
    for (const auto& [id, n] : m_Pending) {
        doc["pending"].push_back({{"id", n.id},
                                  {"channel", n.channel},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"smallIcon", n.smallIcon},
                                  {"fireTime", n.fireTime}});
    }
    std::string error;
    if (!DataFile::Replace(m_Path, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                           error)) {
        // The map keeps the change after a failed write, so the next Send, or Cancel that removes
        // something, writes it again with the rest.
        m_WriteFailure.Failed("[Notifications] Cannot write " + m_Path + ": " + error +
                              "; the reminders' schedule is not being kept");
        return;
    }
    m_WriteFailure.Succeeded();
}

} // namespace engine
