/*
 * Holds notifications and channels in maps keyed by id, so a second Send or RegisterChannel with
 * the same id replaces the first. The time changes only through SetNow.
 */
#pragma once

#include "engine/services/NotificationService.h"

#include <map>

namespace engine {

// Notifications kept in memory with a clock set by hand, for tests.
class MemoryNotifications : public NotificationService {
public:
    std::int64_t Now() const override { return m_Now; }
    // Never gives Delivered: an entry stays Scheduled until cancelled, even once the clock has
    // passed its fire time.
    Status GetStatus(int id) const override {
        return m_Pending.count(id) ? Status::Scheduled : Status::Unknown;
    }
    // An id that is not pending is ignored.
    void Cancel(int id) override { m_Pending.erase(id); }
    void RegisterChannel(const Channel& channel) override { m_Channels[channel.id] = channel; }
    void Send(const Notification& notification) override { m_Pending[notification.id] = notification; }

    void SetNow(std::int64_t now) { m_Now = now; }
    const std::map<int, Notification>& Pending() const { return m_Pending; }
    const std::map<std::string, Channel>& Channels() const { return m_Channels; }

private:
    std::int64_t m_Now = 0;
    std::map<int, Notification> m_Pending;
    std::map<std::string, Channel> m_Channels;
};

} // namespace engine
