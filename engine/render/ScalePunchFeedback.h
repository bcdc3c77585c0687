#pragma once

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/render/FeedbackEffect.h"

#include <array>
#include <cstddef>

namespace engine {

class GameObject;

// Pumps a target's local scale up by `amount` (0.2: to 120 %) and back along a curve of
// 0..1 over 0..1 of the duration (a smooth bump unless set). Restores the scale at the end.
class ScalePunchFeedback : public FeedbackEffect {
public:
    ScalePunchFeedback(GameObject& target, float amount, float duration);

    ScalePunchFeedback& SetCurve(AnimationCurve curve);

    float Duration() const override { return m_Duration; }
    void Begin(Application& app) override;
    void Apply(float elapsed) override;
    void End() override;

private:
    // The curve at the times the last play asked, in its order: every enemy punches on each
    // hit, at the same frame rate, so a play reads the values back where its time is the
    // same, bit for bit, and evaluates only where it is not.
    struct CurveStep {
        float x;
        float value;
    };
    float CurveAt(float x);

    Handle<GameObject> m_Target;
    float m_Amount;
    float m_Duration;
    AnimationCurve m_Curve;
    Vec3 m_Base{1.0f};
    Vec3 m_Written{1.0f};
    std::array<CurveStep, 16> m_Steps{}; // a fifth of a second at 60 frames; longer ones evaluate
    std::size_t m_Known = 0;             // steps kept
    std::size_t m_Next = 0;              // the step this play asks for next
};

} // namespace engine
