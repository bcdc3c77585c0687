/*
 * Forwards the platform toggle's state changes to the events its children listen to, then records
 * the new state and raises the full transition event.
 */
#include "game/ui/components/ExtendedToggle.h"

namespace qelm::orbikin::UI::Components {

void ExtendedToggle::DoStateTransition(engine::SelectionState state, bool instant) {
    engine::Toggle::DoStateTransition(state, instant);
    switch (state) {
    case engine::SelectionState::Selected:
        OnStateChangeNormal.Raise();
        break;
    case engine::SelectionState::Pressed:
        OnStateChangePressed.Raise();
        break;
    case engine::SelectionState::Disabled:
        OnStateChangeDisabled.Raise();
        break;
    case engine::SelectionState::Normal:
    case engine::SelectionState::Highlighted:
        break;
    }
    // Set after the plain events, so their handlers still read the old state. The cast needs both
    // enums numbered alike.
    m_CurrentSelectionState = static_cast<SelectionState>(state);
    OnStateTransition.Raise(m_CurrentSelectionState, instant);
}

} // namespace qelm::orbikin::UI::Components
