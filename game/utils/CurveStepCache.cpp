#include "game/utils/CurveStepCache.h"

namespace drenchwick {

namespace {

bool SameKeys(const engine::AnimationCurve& a, const engine::AnimationCurve& b) {
    const auto& ka = a.Keys();
    const auto& kb = b.Keys();
    if (ka.size() != kb.size()) {
        return false;
    }
    // Bit for bit, as stored: a value is never answered from a curve that differs in any way.
    return ka.empty() || std::memcmp(ka.data(), kb.data(), ka.size() * sizeof(ka[0])) == 0;
}

} // namespace

CurveStepCache::CurveStepCache(std::size_t steps) {
    for (auto& run : m_Runs) {
        run.reserve(steps);
    }
}

void CurveStepCache::Follow(const engine::AnimationCurve& curve) {
    if (SameKeys(m_Curve, curve)) {
        return;
    }
    m_Curve = curve;
    for (auto& run : m_Runs) {
        run.clear();
    }
}

void CurveStepCache::Begin(float firstTime) {
    for (int i = 0; i < 2; ++i) {
        if (!m_Runs[i].empty() && SameTime(m_Runs[i].front().time, firstTime)) {
            m_Run = i;
            return;
        }
    }
    m_Run ^= 1; // the run not read last gives way
    m_Runs[m_Run].clear();
}

float CurveStepCache::Keep(std::vector<Step>& steps, std::size_t step, float time) {
    const float value = m_Curve.Evaluate(time);
    if (step < steps.size()) {
        steps[step] = Step{time, value};
    } else if (step == steps.size() && steps.size() < steps.capacity()) {
        steps.push_back(Step{time, value});
    }
    return value;
}

} // namespace drenchwick
