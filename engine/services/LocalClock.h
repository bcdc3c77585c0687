#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The device's wall clock, for the platform services only (reminders, records): the game
// itself never reads it.
struct LocalClock {
    static std::int64_t Now();                        // seconds since 1970 as read on the local clock
    static std::string Format(std::int64_t localNow); // "YYYY-MM-DD HH:MM:SS"
};

} // namespace engine
