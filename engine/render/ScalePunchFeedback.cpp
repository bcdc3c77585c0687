#include "engine/render/ScalePunchFeedback.h"

#include "engine/scene/GameObject.h"

namespace engine {

ScalePunchFeedback::ScalePunchFeedback(GameObject& target, float amount, float duration)
    : m_Target(&target), m_Amount(amount), m_Duration(duration),
      m_Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}) {}

ScalePunchFeedback& ScalePunchFeedback::SetCurve(AnimationCurve curve) {
    m_Curve = std::move(curve);
    return *this;
}

void ScalePunchFeedback::Begin(Application&) {
    GameObject* target = m_Target.Get();
    m_Base = target ? target->GetTransform().LocalScale() : Vec3(1.0f);
    m_Written = m_Base;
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
    float x = m_Duration > 0.0f ? elapsed / m_Duration : 1.0f;
    m_Written = m_Base * (1.0f + m_Amount * m_Curve.Evaluate(x));
    t.SetLocalScale(m_Written);
}

void ScalePunchFeedback::End() {
    GameObject* target = m_Target.Get();
    if (target && target->GetTransform().LocalScale() == m_Written) {
        target->GetTransform().SetLocalScale(m_Base);
    }
    m_Written = m_Base;
}

} // namespace engine
