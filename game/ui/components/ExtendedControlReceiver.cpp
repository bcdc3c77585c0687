/*
 * Shifts and resizes a child's rect to match the pressed or normal look of its control. Awake
 * stores the rest position and size, OnEnable subscribes SetNormal and SetPressed to the control's
 * events and copies its present look, and OnDisable unsubscribes. A null m_Listened means it is
 * not listening.
 */
#include "game/ui/components/ExtendedControlReceiver.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/components/ExtendedControlEvents.h"

namespace qelm::orbikin::UI::Components {

void ExtendedControlReceiver::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        m_OriginalPosition = rect->AnchoredPosition();
        m_OriginalSize = rect->Size();
    }
}

void ExtendedControlReceiver::OnEnable() {
    m_Listened = Control();
    if (!m_Listened) {
        return;
    }
    m_Listened->OnStateChangeNormal.Add(this, &ExtendedControlReceiver::SetNormal);
    m_Listened->OnStateChangePressed.Add(this, &ExtendedControlReceiver::SetPressed);
    if (stayDownWhenDisabled) {
        m_Listened->OnStateChangeDisabled.Add(this, &ExtendedControlReceiver::SetPressed);
    }
    // The events tell of changes, so a control that is already pressed has to be asked for its
    // look here.
    if (m_Listened->ShowsPressed()) {
        SetPressed();
    } else if (m_Listened->ShowsNormal()) {
        SetNormal();
    }
}

// Wired after it woke (added to a live object, then given its control): it listens from here.
void ExtendedControlReceiver::Start() {
    if (!m_Listened) {
        OnEnable();
    }
}

void ExtendedControlReceiver::OnDisable() {
    if (!m_Listened) {
        return;
    }
    // Uses m_Listened rather than Control(), which may name another object by now.
    m_Listened->OnStateChangeNormal.Remove(this, &ExtendedControlReceiver::SetNormal);
    m_Listened->OnStateChangePressed.Remove(this, &ExtendedControlReceiver::SetPressed);
    m_Listened->OnStateChangeDisabled.Remove(this, &ExtendedControlReceiver::SetPressed);
    m_Listened = nullptr;
}

void ExtendedControlReceiver::SetNormal() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition);
        rect->SetSize(m_OriginalSize);
    }
}

void ExtendedControlReceiver::SetPressed() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Worked from the original, so repeated presses do not add up: y 40 with m_YMove -16 gives
        // 24 each time.
        rect->SetAnchoredPosition(m_OriginalPosition + engine::Vec2(0.0f, m_YMove));
        rect->SetSize(m_OriginalSize + engine::Vec2(0.0f, m_HeightChange));
    }
}

} // namespace qelm::orbikin::UI::Components
