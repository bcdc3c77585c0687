#pragma once

#include "engine/ui/Button.h"
#include "game/ui/components/ExtendedControlEvents.h"

#include <string>
#include <vector>

namespace qelm::orbikin::UI::Components {

// The platform's button, publishing its look (normal, pressed, disabled) as plain events,
// and able to join a cooldown shared by every button that uses it: across all of them a
// click is taken at most once per half second, so a double tap never fires two panel actions.
class ExtendedButton : public engine::Button, public ExtendedControlEvents {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    static constexpr const char* SHARED_COOLDOWN_TIME_KEY = "SHARED_COOLDOWN_TIME_KEY";
    static constexpr float c_SharedCooldownTime = 0.5f; // seconds

    engine::Event<SelectionState, bool> OnStateTransition; // after every change of look
    bool m_UseSharedCooldown = false;                      // designer-set

    SelectionState CurrentSelectionState() const { return m_CurrentSelectionState; }
    bool ShowsPressed() const override { return m_CurrentSelectionState == SelectionState::Pressed; }
    bool ShowsNormal() const override { return m_CurrentSelectionState == SelectionState::Normal; }

    // A click handler named for the diagnostic below.
    template <class T> void AddClickHandler(T* target, void (T::*method)(), const char* methodName);
    void ShowEvents() const; // logs the target and the method of each named click handler

    void OnDisable() override;

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;
    void OnPointerClick() override;

private:
    struct NamedHandler {
        engine::Handle<engine::Component> target;
        std::string method;
    };

    SelectionState m_CurrentSelectionState = SelectionState::Normal;
    std::vector<NamedHandler> m_NamedHandlers;
};

template <class T>
void ExtendedButton::AddClickHandler(T* target, void (T::*method)(), const char* methodName) {
    OnClick().Add(target, method);
    m_NamedHandlers.push_back({engine::Handle<engine::Component>(target), methodName});
}

} // namespace qelm::orbikin::UI::Components
