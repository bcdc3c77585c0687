/*
 * Turns a pattern into one timed navigator.vibrate call, after a single check for the API and a
 * gap test against the last accepted request.
 */
#include "app/web/VibrationHaptics.h"

#include <emscripten.h>

namespace drenchwick::web {

namespace {
// clang-format off
EM_JS(int, JsCanVibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; });
EM_JS(void, JsVibrate, (int ms), { try { navigator.vibrate(ms); } catch (e) {} });
// clang-format on
} // namespace

void VibrationHaptics::Initialize() {
    if (!m_Checked) {
        m_Checked = true;
        m_Available = JsCanVibrate() != 0;
    }
}

void VibrationHaptics::Play(Pattern pattern) {
    Initialize();
    if (!m_Available) {
        return;
    }
    const double now = emscripten_get_now();
    // A dropped request leaves m_LastMs alone: of requests at 0, 40 and 80 ms, the first and third
    // play.
    if (now - m_LastMs < kMinGapMs) {
        return;
    }
    m_LastMs = now;
    switch (pattern) {
    case Pattern::Pop:
        JsVibrate(kPopMs);
        break;
    }
}

} // namespace drenchwick::web
