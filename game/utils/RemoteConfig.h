#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {
class Application;
}

namespace com::qelm::drenchwick::utils {

// The one remote configuration value the game reads, "debug_v", through the analytics
// service's remote configuration.
class RemoteConfig {
public:
    static constexpr const char* c_DebugVersionKey = "debug_v";
    static constexpr const char* c_DefaultDebugVersion = "888.8";

    inline static engine::Event<> OnUpdated; // the remote configuration was updated

    // The remote "debug_v" once the configuration is ready ("888.8" when absent); "888.8" before.
    static std::string DebugVersion();

    static void Initialize(engine::Application& app); // the start-up operation: listens for updates
    static void Reset();                              // stops listening and forgets the listeners

private:
    static std::string Get(const std::string& key, const std::string& defaultValue);
};

} // namespace com::qelm::drenchwick::utils
