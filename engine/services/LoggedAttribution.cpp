/*
 * Logs and counts attribution calls; initialisation is answered before Initialize returns.
 */
#include "engine/services/LoggedAttribution.h"

#include "engine/core/Log.h"

namespace engine {

void LoggedAttribution::Initialize(std::function<void()> onInitialized) {
    m_Initialized = true;
    ++m_Initializations;
    Log::Info("[Attribution] Initialised (no attribution SDK on this platform)");
    // The flag is already set, so the callback sees IsInitialized() true.
    if (onInitialized) {
        onInitialized();
    }
}

void LoggedAttribution::ActivateApp() {
    ++m_Activations;
    Log::Info("[Attribution] App activated");
}

} // namespace engine
