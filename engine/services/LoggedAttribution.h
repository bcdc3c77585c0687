#pragma once

#include "engine/services/AttributionService.h"

namespace engine {

// A platform without the SDK (desktop, browser, tests): initialising succeeds at once, and
// the initialisation and each activation are logged and counted.
class LoggedAttribution : public AttributionService {
public:
    bool IsInitialized() const override { return m_Initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;

    int Initializations() const { return m_Initializations; }
    int Activations() const { return m_Activations; }

private:
    bool m_Initialized = false;
    int m_Initializations = 0;
    int m_Activations = 0;
};

} // namespace engine
