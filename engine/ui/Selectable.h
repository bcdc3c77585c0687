#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class Graphic;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// Tints of a Selectable's target graphic per state.
struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selected{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A widget the pointer can press (buttons, toggles). The user-interface system feeds it:
// not interactable is Disabled; held down on it is Pressed; once released it stays Selected
// until the pointer goes down elsewhere; hovered otherwise is Highlighted. Every change of
// the visual state calls DoStateTransition, which by default tints the target graphic.
class Selectable : public Component {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    SelectionState CurrentSelectionState() const;
    // Reached with the arrows and a gamepad's d-pad; off for buttons that have keys of their own.
    bool Navigable() const { return m_Navigable; }
    void SetNavigable(bool navigable) { m_Navigable = navigable; }

    // The graphic tinted by the state; the Graphic on this object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual void OnPointerClick() {} // a press and release on this widget, when interactable

private:
    friend class UiSystem;
    friend class UiNavigator; // presses the focused widget for the keyboard and gamepad

    // The system sets what the pointer did, then refreshes once, so a frame shows one state.
    void SetPointerInside(bool inside);
    void BeginPress(); // pressed, and the selection
    void EndPress();
    void Deselect();
    void Refresh(bool instant);

    ColorBlock m_Colors;
    Handle<Graphic> m_Target;
    bool m_TargetSet = false;
    bool m_Interactable = true;
    bool m_Navigable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
    SelectionState m_Shown = SelectionState::Normal;
};

} // namespace engine
