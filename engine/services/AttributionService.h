#pragma once

#include <functional>

namespace engine {

// The social and attribution SDK of the platform: initialised once, then told each time the
// app becomes active.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace engine
