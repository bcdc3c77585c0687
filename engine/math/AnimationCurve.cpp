#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) {
        return 0.0f;
    }
    if (time <= m_Keys.front().time) {
        return m_Keys.front().value;
    }
    if (time >= m_Keys.back().time) {
        return m_Keys.back().value;
    }
    if (m_Keys.size() < 2) {
        return m_Keys.front().value; // a time that is not a number
    }
    // The first key after `time`: authored curves hold a handful of keys, where a walk beats
    // a binary search. A time that is not a number stops at the last key.
    const auto last = m_Keys.end() - 1;
    auto next = m_Keys.begin() + 1;
    if (m_Keys.size() <= 8) {
        while (next != last && !(time < next->time)) {
            ++next;
        }
    } else {
        next = std::min(last, std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                               [](float t, const Key& k) { return t < k.time; }));
    }
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
