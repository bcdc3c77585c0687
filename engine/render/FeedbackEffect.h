#pragma once

namespace engine {

class Application;

// One effect of a FeedbackPlayer's sequence. The player calls Begin when the sequence reaches
// the effect's start, Apply with the seconds since then every frame until its duration is
// over, and End once, when it finishes or the sequence stops early. End puts back what the
// effect changed.
class FeedbackEffect {
public:
    virtual ~FeedbackEffect() = default;

    float Offset() const { return m_Offset; }
    // Seconds after the start of the sequence (or after the delays before it) that this effect waits.
    FeedbackEffect& SetOffset(float seconds) {
        m_Offset = seconds;
        return *this;
    }

    virtual float Duration() const = 0;
    virtual bool HoldsLaterEffects() const {
        return false;
    } // a delay: the effects after it start when it ends

    virtual void Begin(Application&) {}
    virtual void Apply(float elapsed) = 0; // 0 .. Duration()
    virtual void End() {}

private:
    float m_Offset = 0.0f;
};

} // namespace engine
