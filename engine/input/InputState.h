#pragma once

#include <array>
#include <glm/vec2.hpp>

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    F11,
    GamepadA,     // confirm
    GamepadB,     // back
    GamepadStart, // pause
    Count
};

// Keyboard and primary-pointer state for one frame. A front end (or a test) feeds the
// events; the application clears the went-down and released flags after every frame.
class InputState {
public:
    // [SECTION] Fed by the front end
    void SetKey(Key key, bool pressed);
    void SetPointerPressed(bool pressed);             // first touch or the left mouse button
    void SetPointerPosition(const glm::vec2& pixels); // origin at the bottom-left of the screen
    void SetStick(const glm::vec2& stick);            // a gamepad's left stick, -1..1, +y up the screen
    void ReleaseAll();                                // lost focus: nothing stays held

    // [SECTION] Read by the game
    bool GetKey(Key key) const { return m_Held[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_Down[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_Up[Index(key)]; }
    bool PointerHeld() const { return m_PointerHeld; }
    bool PointerDown() const { return m_PointerDown; }
    bool PointerUp() const { return m_PointerUp; }
    const glm::vec2& PointerPosition() const { return m_PointerPosition; }
    const glm::vec2& Stick() const { return m_Stick; } // raw: the reader applies its dead zone

    void EndFrame();

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> m_Held{};
    std::array<bool, kKeys> m_Down{};
    std::array<bool, kKeys> m_Up{};
    bool m_PointerHeld = false;
    bool m_PointerDown = false;
    bool m_PointerUp = false;
    glm::vec2 m_PointerPosition{0.0f};
    glm::vec2 m_Stick{0.0f};
};

} // namespace engine
