#pragma once

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/render/FeedbackEffect.h"

namespace engine {

class GameObject;
class Random;

// Jitters a target's local position: `frequency` times a second it heads for a new random
// offset of up to `amplitude`, scaled over the duration by an envelope (a fade-out unless set).
// If something else moves the target meanwhile, the shake follows it rather than pulling it
// back; at the end the target is where it would be without the shake.
class ShakeFeedback : public FeedbackEffect {
public:
    ShakeFeedback(GameObject& target, float amplitude, float frequency, float duration);

    ShakeFeedback& SetAxes(const Vec3& axes); // per-axis weight of the jitter, e.g. (1, 0, 1) on the ground
    ShakeFeedback& SetEnvelope(AnimationCurve envelope); // amplitude factor over 0..1 of the duration

    float Duration() const override { return m_Duration; }
    void Begin(Application& app) override;
    void Apply(float elapsed) override;
    void End() override;

private:
    Vec3 NextTarget();

    Handle<GameObject> m_Target;
    float m_Amplitude;
    float m_Frequency;
    float m_Duration;
    Vec3 m_Axes{1.0f};
    AnimationCurve m_Envelope = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    Random* m_Rng = nullptr;
    Vec3 m_Base{0.0f};    // the position without the shake
    Vec3 m_Written{0.0f}; // what the shake last wrote
    Vec3 m_From{0.0f};
    Vec3 m_To{0.0f};
    long m_Segment = 0;
};

} // namespace engine
