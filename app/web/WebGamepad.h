#pragma once

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace drenchwick::web {

// The browser's first gamepad with the standard mapping (the Gamepad API), fed into the
// input the way the window feeds GLFW's: A, B, Start and the d-pad as keys, the left stick
// as the stick. Only changes are fed, so the pad never lets go of a key the keyboard holds.
class WebGamepad {
public:
    void Poll(engine::InputState& input); // once a frame

private:
    unsigned m_Buttons = 0;
    glm::vec2 m_Stick{0.0f};
};

} // namespace drenchwick::web
