/*
 * Switches the keyboard component on or off in each frame from the pointer's state.
 */
#include "game/strydle/SteeringInputSelector.h"

#include "engine/input/InputState.h"
#include "game/strydle/KeyboardInput.h"

namespace drenchwick {

void SteeringInputSelector::Update() {
    if (m_Keyboard) {
        // Off in the release frame too, when the touch side gives its own stop.
        m_Keyboard->SetEnabled(!Input().PointerHeld() && !Input().PointerUp());
    }
}

} // namespace drenchwick
