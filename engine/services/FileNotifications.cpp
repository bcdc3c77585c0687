#include "engine/services/FileNotifications.h"

#include "engine/core/Log.h"
#include "engine/services/LocalClock.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

FileNotifications::FileNotifications(std::string path) : m_Path(std::move(path)) {
    std::ifstream in(m_Path);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pending") || !doc["pending"].is_array()) {
        Log::Warning("[Notifications] " + m_Path + " could not be read; the schedule starts empty");
        return;
    }
    for (const auto& n : doc["pending"]) {
        if (!n.is_object()) {
            continue;
        }
        Notification item;
        item.id = n.value("id", 0);
        item.channel = n.value("channel", "");
        item.title = n.value("title", "");
        item.text = n.value("text", "");
        item.smallIcon = n.value("smallIcon", "");
        item.fireTime = n.value("fireTime", static_cast<std::int64_t>(0));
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

void FileNotifications::Save() const {
    nlohmann::json doc = {{"pending", nlohmann::json::array()}};
    for (const auto& [id, n] : m_Pending) {
        doc["pending"].push_back({{"id", n.id},
                                  {"channel", n.channel},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"smallIcon", n.smallIcon},
                                  {"fireTime", n.fireTime}});
    }
    std::string temp = m_Path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << "\n";
        if (!out) {
            Log::Warning("[Notifications] Cannot write " + temp);
            return;
        }
    }
    if (std::rename(temp.c_str(), m_Path.c_str()) != 0) {
        Log::Warning("[Notifications] Cannot replace " + m_Path);
    }
}

} // namespace engine
