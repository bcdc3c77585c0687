#include "game/services/LocalNotificationHelper.h"

namespace com::qelm {

void LocalNotificationHelper::SetDailyReminders() {}

} // namespace com::qelm
