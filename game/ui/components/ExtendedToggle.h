#pragma once

#include "engine/ui/Toggle.h"
#include "game/ui/components/ExtendedControlEvents.h"

namespace qelm::orbikin::UI::Components {

// The platform's toggle, publishing its look as plain events like the extended button.
// Unlike the button it says nothing when it turns normal: only a selection or a press
// changes its children's look.
class ExtendedToggle : public engine::Toggle, public ExtendedControlEvents {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    engine::Event<SelectionState, bool> OnStateTransition; // after every change of look

    SelectionState CurrentSelectionState() const { return m_CurrentSelectionState; }
    bool ShowsPressed() const override { return m_CurrentSelectionState == SelectionState::Pressed; }
    bool ShowsNormal() const override { return m_CurrentSelectionState == SelectionState::Normal; }

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
};

} // namespace qelm::orbikin::UI::Components
