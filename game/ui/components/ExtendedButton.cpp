/*
 * Extends the engine's button with events for its look and an optional cooldown on clicks. A state
 * change runs the base transition, then the event for that look, then the general one. Clicks pass
 * through the cooldown check before the base class raises them.
 */
#include "game/ui/components/ExtendedButton.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/data/TransferData.h"

namespace qelm::orbikin::UI::Components {

void ExtendedButton::DoStateTransition(engine::SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    switch (state) {
    case engine::SelectionState::Normal:
    case engine::SelectionState::Selected:
        // Selected shares the normal event, while Highlighted raises only the general one below.
        OnStateChangeNormal.Raise();
        break;
    case engine::SelectionState::Pressed:
        OnStateChangePressed.Raise();
        break;
    case engine::SelectionState::Disabled:
        OnStateChangeDisabled.Raise();
        break;
    case engine::SelectionState::Highlighted:
        break;
    }
    // The cast relies on both enums using the same numbers. Handlers of the events above still
    // read the previous state; those of OnStateTransition read the new one.
    m_CurrentSelectionState = static_cast<SelectionState>(state);
    OnStateTransition.Raise(m_CurrentSelectionState, instant);
}

// A button switched off leaves its children in their normal look.
void ExtendedButton::OnDisable() {
    engine::Button::OnDisable();
    OnStateChangeNormal.Raise();
}

void ExtendedButton::OnPointerClick() {
    if (m_UseSharedCooldown) {
        // Kept for the whole application, so the cooldown spans scene reloads.
        using drenchwick::TransferData;
        float last = TransferData::GetFloat(SHARED_COOLDOWN_TIME_KEY, c_SharedCooldownTime);
        float now = Time().Time();
        // After a click taken at 10.0, one at 10.3 is dropped and one at 10.5 passes. Dropped
        // clicks are not stored, so they do not lengthen the wait.
        if (now < last + c_SharedCooldownTime) {
            return;
        }
        TransferData::SetFloat(SHARED_COOLDOWN_TIME_KEY, now);
    }
    engine::Button::OnPointerClick();
}

void ExtendedButton::ShowEvents() const {
    for (const NamedHandler& h : m_NamedHandlers) {
        engine::Component* target = h.target.Get();
        engine::Log::Info("[ExtendedButton] " +
                          (target ? target->GetGameObject().Name() : std::string("(gone)")));
        engine::Log::Info("[ExtendedButton] " + h.method);
    }
}

} // namespace qelm::orbikin::UI::Components
