/*
 * Shakes a target about a base position by gliding from one random point to the next, at a rate
 * set by the frequency. Begin takes the random stream and the base and draws the first point;
 * Apply then advances by elapsed time, and End returns the target to the base. The offset is added
 * to the base afresh on each call, so it doesn't pile up.
 */
#include "engine/render/ShakeFeedback.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

ShakeFeedback::ShakeFeedback(GameObject& target, float amplitude, float frequency, float duration)
    : m_Target(&target), m_Amplitude(amplitude), m_Frequency(frequency), m_Duration(duration) {}

ShakeFeedback& ShakeFeedback::SetAxes(const Vec3& axes) {
    m_Axes = axes;
    return *this;
}

ShakeFeedback& ShakeFeedback::SetEnvelope(AnimationCurve envelope) {
    m_Envelope = std::move(envelope);
    return *this;
}

Vec3 ShakeFeedback::NextTarget() {
    return m_Rng ? m_Rng->InsideUnitSphere() : Vec3(0.0f);
}

void ShakeFeedback::Begin(Application& app) {
    m_Rng = &app.CosmeticRng();
    GameObject* target = m_Target.Get();
    m_Base = target ? target->GetTransform().LocalPosition() : Vec3(0.0f);
    m_Written = m_Base;
    // Starts from no offset, so the first frame doesn't jump.
    m_From = Vec3(0.0f);
    m_To = NextTarget();
    m_Segment = 0;
}

void ShakeFeedback::Apply(float elapsed) {
    GameObject* target = m_Target.Get();
    if (!target) {
        return;
    }
    Transform& t = target->GetTransform();
    if (t.LocalPosition() != m_Written) {
        m_Base = t.LocalPosition(); // moved by someone else: shake about the new place
    }
    float phase = std::max(elapsed * m_Frequency, 0.0f);
    auto segment = static_cast<long>(std::floor(phase));
    // Going from segment 3 to 9 resumes at 8 and draws one target instead of six; a gap of two
    // still draws both. The glide then starts from the point it was last heading for.
    if (segment - m_Segment > 2) {
        m_Segment = segment - 1; // a long frame: skip the targets it jumped over
    }
    while (m_Segment < segment) {
        m_From = m_To;
        m_To = NextTarget();
        ++m_Segment;
    }
    float envelope = m_Duration > 0.0f ? m_Envelope.Evaluate(elapsed / m_Duration) : 0.0f;
    // The part of the phase past the whole segment is the blend: 3.25 lies a quarter of the way
    // from m_From to m_To. An axis of 0 keeps that direction still.
    Vec3 offset =
        glm::mix(m_From, m_To, phase - static_cast<float>(segment)) * (m_Amplitude * envelope) * m_Axes;
    m_Written = m_Base + offset;
    t.SetLocalPosition(m_Written);
}

void ShakeFeedback::End() {
    GameObject* target = m_Target.Get();
    // Only undoes the shake's own last write; a position set since then stays.
    if (target && target->GetTransform().LocalPosition() == m_Written) {
        target->GetTransform().SetLocalPosition(m_Base);
    }
    m_Written = m_Base;
}

} // namespace engine
