/*
 * Keeps an on/off state and mirrors it onto a checkmark graphic, whether the state or the graphic
 * is set first.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (m_On == on) {
        return;
    }
    m_On = on;
    ShowCheckmark();
    // Raised last, so a listener reads the new state and shown checkmark.
    m_OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_On = on;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* graphic) {
    m_Checkmark.Reset(graphic);
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = m_Checkmark.Get()) {
        g->SetEnabled(m_On);
    }
}

void Toggle::Awake() {
    ShowCheckmark();
}

void Toggle::OnPointerClick() {
    if (IsActiveAndEnabled() && Interactable()) {
        SetIsOn(!m_On);
    }
}

} // namespace engine
