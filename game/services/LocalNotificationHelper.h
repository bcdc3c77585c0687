#pragma once

namespace com::qelm {

// Keeps three reminders scheduled one, two and three days after the last start of the
// game scene. (The run spine calls it; the schedule itself comes with the platform services.)
class LocalNotificationHelper {
public:
    static void SetDailyReminders();
};

} // namespace com::qelm
