/*
 * Turns key and pointer reports into held flags plus down and up edges, which stay set until
 * EndFrame clears them. A repeated press raises no second edge, and a press and release within one
 * frame leave both edges set.
 */
#include "engine/input/InputState.h"

namespace engine {

void InputState::SetKey(Key key, bool pressed) {
    std::size_t i = Index(key);
    if (pressed && !m_Held[i]) {
        m_Down[i] = true;
    } else if (!pressed && m_Held[i]) {
        m_Up[i] = true;
    }
    m_Held[i] = pressed;
}

void InputState::SetPointerPressed(bool pressed) {
    if (pressed && !m_PointerHeld) {
        m_PointerDown = true;
    } else if (!pressed && m_PointerHeld) {
        m_PointerUp = true;
    }
    m_PointerHeld = pressed;
}

void InputState::SetPointerPosition(const glm::vec2& pixels) {
    m_PointerPosition = pixels;
}

void InputState::SetStick(const glm::vec2& stick) {
    // A broken driver may report anything; the game only ever sees a unit square.
    auto axis = [](float v) { return v == v ? (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v)) : 0.0f; };
    // NaN fails v == v and becomes 0, while 1.7 becomes 1.
    m_Stick = {axis(stick.x), axis(stick.y)};
}

void InputState::ReleaseAll() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        // Going through SetKey gives held keys an up edge.
        SetKey(static_cast<Key>(i), false);
    }
    SetPointerPressed(false);
    m_Stick = glm::vec2(0.0f);
}

void InputState::EndFrame() {
    m_Down.fill(false);
    m_Up.fill(false);
    m_PointerDown = false;
    m_PointerUp = false;
}

} // namespace engine
