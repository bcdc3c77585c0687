/*
 * Reads the debug version through the analytics service and passes that service's update event on
 * as OnUpdated. s_Listened remembers which service holds the subscription, so a second Initialize
 * replaces it instead of doubling it.
 */
#include "game/utils/RemoteConfig.h"

#include "engine/services/AnalyticsService.h"
#include "game/analytics/AnalyticsHelper.h"

namespace com::qelm::drenchwick::utils {
namespace {
constexpr int kListenerKey = 0x72636667; // "rcfg"
engine::AnalyticsService* s_Listened = nullptr;

engine::AnalyticsService* Service() {
    return analytics::AnalyticsHelper::Service();
}
} // namespace

std::string RemoteConfig::Get(const std::string& key, const std::string& defaultValue) {
    engine::AnalyticsService* service = Service();
    // With no service, or one that is not ready yet, the caller's default comes back.
    return service && service->IsRemoteConfigReady() ? service->RemoteConfigValue(key, defaultValue)
                                                     : defaultValue;
}

std::string RemoteConfig::DebugVersion() {
    return Get(c_DebugVersionKey, c_DefaultDebugVersion);
}

void RemoteConfig::Initialize(engine::Application&) {
    engine::AnalyticsService* service = Service();
    if (!service) {
        return;
    }
    if (s_Listened) {
        // The address and the key identify the subscription, so Add and Remove must use the same
        // pair.
        s_Listened->OnRemoteConfigUpdated.Remove(&s_Listened, kListenerKey);
    }
    s_Listened = service;
    service->OnRemoteConfigUpdated.Add(&s_Listened, kListenerKey, [] { OnUpdated.Raise(); });
    // A local configuration is read as the service starts, before anyone could listen; it
    // still counts as an update.
    if (service->IsRemoteConfigReady()) {
        OnUpdated.Raise();
    }
}

void RemoteConfig::Reset() {
    // The remembered pointer is followed only while it is still the current service.
    if (s_Listened && s_Listened == Service()) {
        s_Listened->OnRemoteConfigUpdated.Remove(&s_Listened, kListenerKey);
    }
    s_Listened = nullptr;
    OnUpdated.Clear();
}

} // namespace com::qelm::drenchwick::utils
