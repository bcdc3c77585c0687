#include "game/ui/PanelTransition.h"

#include "engine/core/FrameTime.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace drenchwick {

void PanelTransition::Awake() {
    m_Rect = GetComponent<engine::RectTransform>();
    if (m_Rect) {
        m_Rest = m_Rect->AnchoredPosition();
    }
}

void PanelTransition::OnEnable() {
    Rest();
}

void PanelTransition::Rest() {
    // A hide asked for while the panel was away is not for the panel now coming back.
    if (m_Animator) {
        m_Animator->ResetTrigger(c_HideTrigger);
        m_Animator->ResetTrigger(c_ShowTrigger);
    }
    m_Hiding = false;
    m_Time = 0.0f;
    Apply(0.0f);
}

void PanelTransition::Apply(float t) {
    // Eases in: it leaves slowly and speeds up, so the first moment still reads as the panel.
    const float k = t * t;
    if (m_Rect) {
        m_Rect->SetAnchoredPosition(m_Rest + m_Slide * k);
    }
    if (m_Group) {
        m_Group->SetAlpha(1.0f - k);
        // Leaving, it takes no click; while it still shows it also keeps taps from what is
        // behind it, so a double tap never acts on the screen coming up underneath.
        m_Group->SetInteractable(!m_Hiding);
        m_Group->SetBlocksRaycasts(!m_Hiding || t < 1.0f);
    }
}

void PanelTransition::Update() {
    if (m_Animator && m_Animator->ConsumeTrigger(c_ShowTrigger)) {
        Rest();
    }
    if (!m_Hiding && m_Animator && m_Animator->ConsumeTrigger(c_HideTrigger)) {
        m_Hiding = true;
        m_Time = 0.0f;
    }
    if (!m_Hiding) {
        return;
    }
    m_Time += Time().DeltaTime();
    Apply(m_Duration > 0.0f ? engine::Clamp01(m_Time / m_Duration) : 1.0f);
}

} // namespace drenchwick
