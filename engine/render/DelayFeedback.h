#pragma once

#include "engine/render/FeedbackEffect.h"

namespace engine {

// A pause in a feedback sequence: the effects added after it start when it is over.
class DelayFeedback : public FeedbackEffect {
public:
    explicit DelayFeedback(float seconds) : m_Seconds(seconds) {}

    float Duration() const override { return m_Seconds; }
    bool HoldsLaterEffects() const override { return true; }
    void Apply(float) override {}

private:
    float m_Seconds;
};

} // namespace engine
