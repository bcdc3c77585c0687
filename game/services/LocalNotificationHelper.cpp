/*
 * Replaces the pending reminders with a fresh set of three, counted from the current local time.
 * Cancelling and sending both use the enum's number as the notification id, which is how a later
 * call finds what an earlier one scheduled. Without a service, or with sending switched off, the
 * attempt is logged and nothing is scheduled.
 */
#include "game/services/LocalNotificationHelper.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/services/LocalClock.h"
#include "engine/services/NotificationService.h"

namespace com::qelm {
namespace {

engine::NotificationService* s_Service = nullptr;

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr const char* kTitle = "Fire is spreading!";
constexpr const char* kText = "Come help extinguish the flames!";

const char* IdName(LocalNotificationHelper::NotificationID id) {
    switch (id) {
    case LocalNotificationHelper::NotificationID::D1:
        return "D1";
    case LocalNotificationHelper::NotificationID::D2:
        return "D2";
    case LocalNotificationHelper::NotificationID::D3:
        return "D3";
    }
    // Reached only by a number outside the enum; the name is used just for the log.
    return "D1";
}

// The device's local time: the service's clock, or the device's own without one.
std::int64_t Now() {
    return s_Service ? s_Service->Now() : engine::LocalClock::Now();
}

} // namespace

void LocalNotificationHelper::SetService(engine::NotificationService* service) {
    s_Service = service;
}

// Cancels first, even while sending is switched off, so that case leaves no reminder pending. The
// third reminder fires 3 * 86,400 = 259,200 after the clock's reading.
void LocalNotificationHelper::SetDailyReminders() {
    CancelAllScheduledNotifications();
    SendNotification(NotificationID::D1, Now() + kDay, kTitle, kText);
    SendNotification(NotificationID::D2, Now() + 2 * kDay, kTitle, kText);
    SendNotification(NotificationID::D3, Now() + 3 * kDay, kTitle, kText);
}

void LocalNotificationHelper::CancelAllScheduledNotifications() {
    for (NotificationID id : {NotificationID::D1, NotificationID::D2, NotificationID::D3}) {
        CancelNotification(id);
    }
}

void LocalNotificationHelper::CancelNotification(NotificationID id) {
    // Only a notification still waiting to fire is cancelled; one in another state is left as it
    // is.
    if (s_Service &&
        s_Service->GetStatus(static_cast<int>(id)) == engine::NotificationService::Status::Scheduled) {
        s_Service->Cancel(static_cast<int>(id));
    }
}

void LocalNotificationHelper::SendNotification(NotificationID id, std::int64_t fireTime,
                                               const std::string& title, const std::string& text) {
    engine::Log::Info(engine::Format("[LocalNotificationHelper] Trying to Schedule notification {0} on {1}",
                                     IdName(id), engine::LocalClock::Format(fireTime)));
    // Checked after the log line, so a blocked attempt still shows in the log.
    if (!CanSendNotification || !s_Service) {
        return;
    }
    engine::NotificationService::Channel channel;
    channel.id = "default_id";
    channel.name = "default";
    channel.description = "default channel";
    s_Service->RegisterChannel(channel);

    engine::NotificationService::Notification n;
    n.id = static_cast<int>(id);
    // Must match the id of the channel registered above.
    n.channel = "default_id";
    n.title = title;
    n.text = text;
    n.smallIcon = "icon_0";
    n.fireTime = fireTime;
    n.autoCancel = true;
    s_Service->Send(n);
}

} // namespace com::qelm
