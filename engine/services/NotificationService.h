#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The device's local notifications: channels, and notifications scheduled by explicit id.
// Times are seconds since 1970 in the device's local time, as the device reports them.
class NotificationService {
public:
    enum class Status { Unknown = 0, Scheduled = 1, Delivered = 2 };

    struct Channel {
        std::string id, name, description;
        int importance = 3;
        bool showsBadge = true, lights = true, vibration = true;
        int lockScreenVisibility = 1;
    };

    struct Notification {
        int id = 0;
        std::string channel, title, text, smallIcon;
        std::int64_t fireTime = 0;
        bool autoCancel = true;
    };

    virtual ~NotificationService() = default;
    virtual std::int64_t Now() const = 0; // the platform reads its clock here, never the game
    virtual Status GetStatus(int id) const = 0;
    virtual void Cancel(int id) = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void Send(const Notification& notification) = 0;
};

} // namespace engine
