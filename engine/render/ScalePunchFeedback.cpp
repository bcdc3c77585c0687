/*
 * Multiplies a target's scale by one plus the amount times a curve value. Begin notes the base
 * scale, each Apply works from that base and not from the last result, so steps don't compound,
 * and End puts it back. The last scale written is kept to tell when other code has changed it.
 */
#include "engine/render/ScalePunchFeedback.h"

#include "engine/scene/GameObject.h"

#include <cstring>

namespace engine {

ScalePunchFeedback::ScalePunchFeedback(GameObject& target, float amount, float duration)
    : m_Target(&target), m_Amount(amount), m_Duration(duration),
      m_Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}) {}

ScalePunchFeedback& ScalePunchFeedback::SetCurve(AnimationCurve curve) {
    m_Curve = std::move(curve);
    // The kept values belong to the old curve and would otherwise be read back for the new one.
    m_Known = 0;
    m_Next = 0;
    return *this;
}

float ScalePunchFeedback::CurveAt(float x) {
    // Comparing bits means a hit returns just what Evaluate gave for that time. If the third step
    // differs, it is overwritten and three steps count as known; the old fourth is dropped.
    if (m_Next < m_Known && std::memcmp(&m_Steps[m_Next].x, &x, sizeof(x)) == 0) {
        return m_Steps[m_Next++].value;
    }
    const float value = m_Curve.Evaluate(x);
    if (m_Next < m_Steps.size()) {
        m_Steps[m_Next] = CurveStep{x, value};
        m_Known = ++m_Next; // what followed a differing time is no longer what follows it
    }
    return value;
}

void ScalePunchFeedback::Begin(Application&) {
    GameObject* target = m_Target.Get();
    m_Base = target ? target->GetTransform().LocalScale() : Vec3(1.0f);
    m_Written = m_Base;
    m_Next = 0;
}

void ScalePunchFeedback::Apply(float elapsed) {
    GameObject* target = m_Target.Get();
    if (!target) {
        return;
    }
    Transform& t = target->GetTransform();
    if (t.LocalScale() != m_Written) {
        m_Base = t.LocalScale(); // rescaled by someone else: punch from the new size
    }
    // With no duration, x goes straight to the curve's end.
    float x = m_Duration > 0.0f ? elapsed / m_Duration : 1.0f;
    m_Written = m_Base * (1.0f + m_Amount * CurveAt(x));
    t.SetLocalScale(m_Written);
}

void ScalePunchFeedback::End() {
    GameObject* target = m_Target.Get();
    // A scale set by other code since the last Apply is left as it is.
    if (target && target->GetTransform().LocalScale() == m_Written) {
        target->GetTransform().SetLocalScale(m_Base);
    }
    m_Written = m_Base;
}

} // namespace engine
