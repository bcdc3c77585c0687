#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// Where the game's progression and design events go, and where its remote configuration
// values come from.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void SendProgression(ProgressionStatus status, std::string_view text) = 0;
    virtual void SendDesign(std::string_view text) = 0;

    virtual bool IsRemoteConfigReady() const { return false; }
    virtual std::string RemoteConfigValue(const std::string&, const std::string& defaultValue) const {
        return defaultValue;
    }
    Event<> OnRemoteConfigUpdated;
};

const char* ToText(ProgressionStatus status); // "Start", "Complete", "Fail"

} // namespace engine
