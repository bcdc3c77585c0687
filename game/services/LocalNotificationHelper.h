#pragma once

#include <cstdint>
#include <string>

namespace engine {
class NotificationService;
}

namespace com::qelm {

// Keeps three reminders scheduled one, two and three days after the last start of the
// game scene, so a player who comes back every day never sees one.
class LocalNotificationHelper {
public:
    enum class NotificationID : std::int32_t { D1 = 0, D2 = 1, D3 = 2 };

    inline static bool CanSendNotification = true;

    static void SetService(engine::NotificationService* service); // nullptr: reminders are only logged
    static void SetDailyReminders();
    static void CancelAllScheduledNotifications();
    static void StopSendingNotifications() { CanSendNotification = false; }
    static void ResumeSendingNotifications() { CanSendNotification = true; }

private:
    static void SendNotification(NotificationID id, std::int64_t fireTime, const std::string& title,
                                 const std::string& text);
    static void CancelNotification(NotificationID id);
};

} // namespace com::qelm
