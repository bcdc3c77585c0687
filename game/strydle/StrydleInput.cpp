/*
 * Turns a held pointer into run requests and its release into a stop, both passed to the movement
 * component on the same object. The press stores an anchor and a time, and the frames after it
 * measure the drag against them.
 */
#include "game/strydle/StrydleInput.h"

#include "engine/core/FrameTime.h"
#include "engine/input/InputState.h"
#include "game/strydle/StrydleMovement.h"

#include <glm/geometric.hpp>

namespace drenchwick {

void StrydleInput::Start() {
    Movement = GetComponent<StrydleMovement>();
}

void StrydleInput::Update() {
    const engine::InputState& input = Input();
    if (input.PointerDown()) {
        LastTouchPosition = input.PointerPosition();
        TimeTapDown = Time().Time();
    }
    if (input.PointerHeld() && Movement && Time().Time() - TimeTapDown >= m_TapThreshold) {
        engine::Vec2 offset = input.PointerPosition() - LastTouchPosition;
        // A finger still on its anchor gives no direction, and normalizing a zero offset would
        // divide by zero.
        if (offset.x * offset.x + offset.y * offset.y >= 1e-10f) {
            engine::Vec2 d = glm::normalize(offset);
            Movement->RunTowards(engine::Vec3(d.x, 0.0f, d.y)); // screen up is world +z
        }
    }
    if (input.PointerUp() && Movement) {
        Movement->Stop();
    }
}

} // namespace drenchwick
