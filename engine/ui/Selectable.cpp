/*
 * Derives one visual state from the interactable flag and what the pointer did, and tints the
 * target graphic when that state changes. The pointer setters only record flags, so a Refresh must
 * follow before a change shows. Refresh compares against the last shown state, while enabling and
 * disabling apply their tint unconditionally.
 */
#include "engine/ui/Selectable.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (m_Interactable == interactable) {
        return;
    }
    m_Interactable = interactable;
    Refresh(false);
}

// The order of the tests is the priority: a disabled widget hides a press, and a press hides
// selection and hover. Pressed does not depend on the pointer still being inside.
SelectionState Selectable::CurrentSelectionState() const {
    if (!m_Interactable) {
        return SelectionState::Disabled;
    }
    if (m_PointerDown) {
        return SelectionState::Pressed;
    }
    if (m_HasSelection) {
        return SelectionState::Selected;
    }
    if (m_PointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    // The separate flag tells "never set" from "set to null": an explicit null means no tinting,
    // not a fallback to this object's Graphic.
    return m_TargetSet ? m_Target.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_Target.Reset(graphic);
    m_TargetSet = true;
}

void Selectable::Refresh(bool instant) {
    // An inactive widget keeps its flags but shows nothing new; OnEnable works the state out
    // afresh.
    if (!IsActiveAndEnabled()) {
        return;
    }
    SelectionState state = CurrentSelectionState();
    if (state != m_Shown) {
        m_Shown = state;
        DoStateTransition(state, instant);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* target = TargetGraphic();
    if (!target) {
        return;
    }
    switch (state) {
    case SelectionState::Normal:
        target->SetTint(m_Colors.normal);
        break;
    case SelectionState::Highlighted:
        target->SetTint(m_Colors.highlighted);
        break;
    case SelectionState::Pressed:
        target->SetTint(m_Colors.pressed);
        break;
    case SelectionState::Selected:
        target->SetTint(m_Colors.selected);
        break;
    case SelectionState::Disabled:
        target->SetTint(m_Colors.disabled);
        break;
    }
}

void Selectable::SetPointerInside(bool inside) {
    m_PointerInside = inside;
}

void Selectable::BeginPress() {
    m_PointerDown = true;
    // Selection outlives EndPress, so a released widget goes to Selected, even with the pointer
    // still over it.
    m_HasSelection = true;
}

void Selectable::EndPress() {
    m_PointerDown = false;
}

void Selectable::Deselect() {
    m_HasSelection = false;
}

void Selectable::OnEnable() {
    m_Shown = CurrentSelectionState();
    DoStateTransition(m_Shown, true);
}

void Selectable::OnDisable() {
    m_PointerInside = false;
    m_PointerDown = false;
    m_HasSelection = false;
    App().Ui().Forget(this);
    m_Shown = SelectionState::Normal;
    // Called directly because Refresh does nothing for an inactive widget. The interactable flag
    // is kept, so a disabled widget looks Disabled again once enabled.
    DoStateTransition(SelectionState::Normal, true);
}

} // namespace engine
