#pragma once

namespace engine {

// Short vibrations of the device. A platform backs it (the browser's Vibration API, a
// phone's haptic engine) and installs it with Application::SetHaptics; without one the
// requests go nowhere. Both calls must be cheap: the game may ask many times a second.
class HapticsService {
public:
    enum class Pattern {
        Pop, // one short tap: a hit landing
    };

    virtual ~HapticsService() = default;
    virtual void Initialize() {}            // before the first request; may be called again
    virtual void Play(Pattern pattern) = 0; // refused quietly where the device cannot vibrate
};

const char* ToText(HapticsService::Pattern pattern); // "pop"

// Goes nowhere: what an application has before a platform installs its own.
class NullHaptics : public HapticsService {
public:
    void Play(Pattern) override {}
};

} // namespace engine
