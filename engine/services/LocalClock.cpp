#include "engine/services/LocalClock.h"

#include <ctime>

namespace engine {

std::int64_t LocalClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds since 1970 as read on the local wall clock, the way a device shows its time.
    return static_cast<std::int64_t>(now) + static_cast<std::int64_t>(local.tm_gmtoff);
}

std::string LocalClock::Format(std::int64_t localNow) {
    std::time_t t = static_cast<std::time_t>(localNow);
    std::tm tm{};
    gmtime_r(&t, &tm); // the value is local time already
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

} // namespace engine
