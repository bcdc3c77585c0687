#pragma once

#include "engine/services/HapticsService.h"

namespace drenchwick::web {

// Haptics through the browser's Vibration API (navigator.vibrate). Browsers without it
// (Safari, most desktops) get nothing, quietly. Requests closer together than a short gap
// are dropped: a hose firing many times a second would otherwise buzz without pause.
class VibrationHaptics : public engine::HapticsService {
public:
    static constexpr double kMinGapMs = 70.0;
    static constexpr int kPopMs = 12;

    void Initialize() override;
    void Play(Pattern pattern) override;

private:
    bool m_Checked = false;
    bool m_Available = false;
    double m_LastMs = -1.0e9;
};

} // namespace drenchwick::web
