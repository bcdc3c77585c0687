#pragma once

#include "engine/services/HapticsService.h"

namespace engine {

// A desktop has nothing to vibrate: says so once, and with `verbose` logs every request.
class LoggedHaptics : public HapticsService {
public:
    explicit LoggedHaptics(bool verbose = false) : m_Verbose(verbose) {}

    void Initialize() override;
    void Play(Pattern pattern) override;

private:
    bool m_Verbose;
    bool m_Initialized = false;
};

} // namespace engine
