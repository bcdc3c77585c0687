#pragma once

#include "engine/math/AnimationCurve.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace drenchwick {

// A curve's values at the times one playing asked for, step by step, kept for the next time
// it plays: at the same frame rate it asks for the same times and reads the values back
// instead of evaluating the curve again. Two such runs of times are kept, because a playing
// that starts inside a physics step takes that step's length first and every later time
// differs from one started in a frame. A time that differs from the kept one is evaluated and
// kept instead, so what it answers is always exactly the curve's value at that time. One
// playing at a time: step 0 starts a playing.
class CurveStepCache {
public:
    explicit CurveStepCache(std::size_t steps); // room for this many steps a run, made now and never grown

    void Follow(const engine::AnimationCurve& curve); // the curve to answer from; a new one forgets all

    float At(std::size_t step, float time) { // the curve at `time`, the step-th time of a playing
        if (step == 0) {
            Begin(time);
        }
        std::vector<Step>& steps = m_Runs[m_Run];
        if (step < steps.size() && SameTime(steps[step].time, time)) {
            return steps[step].value;
        }
        return Keep(steps, step, time);
    }

private:
    struct Step {
        float time;
        float value;
    };

    // Bit for bit, so that 0 and -0 (which a curve may answer differently) are two times.
    static bool SameTime(float a, float b) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, &a, sizeof(x));
        std::memcpy(&y, &b, sizeof(y));
        return x == y;
    }
    void Begin(float firstTime);
    float Keep(std::vector<Step>& steps, std::size_t step, float time);

    engine::AnimationCurve m_Curve;
    std::vector<Step> m_Runs[2];
    int m_Run = 0; // the run the playing reads
};

} // namespace drenchwick
