/*
 * Lets a click through only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick() {
    if (IsActiveAndEnabled() && Interactable()) {
        m_OnClick.Raise();
    }
}

} // namespace engine
