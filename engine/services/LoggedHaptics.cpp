/*
 * Puts log lines in the place of vibration.
 */
#include "engine/services/LoggedHaptics.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

void LoggedHaptics::Initialize() {
    // Initialize may be called again; the flag keeps the notice to one line.
    if (!m_Initialized) {
        m_Initialized = true;
        Log::Info("[Haptics] No vibration on this device; haptic feedback is skipped");
    }
}

void LoggedHaptics::Play(Pattern pattern) {
    if (m_Verbose) {
        Log::Info(std::string("[Haptics] ") + ToText(pattern));
    }
}

} // namespace engine
