/*
 * Samples the browser's pads, takes the first connected one with the standard mapping and feeds
 * what changed since the previous call. With no such pad, everything reads as released and
 * centred, so a pad that is unplugged lets go of what it held.
 */
#include "app/web/WebGamepad.h"

#include "engine/input/InputState.h"

#include <cstring>
#include <emscripten/html5.h>
#include <iterator>

namespace drenchwick::web {

void WebGamepad::Poll(engine::InputState& input) {
    EmscriptenGamepadEvent pad{};
    bool found = false;
    // The status calls below read the snapshot taken here, so sampling comes first.
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count && !found; ++i) {
            found = emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected &&
                    std::strcmp(pad.mapping, "standard") == 0;
        }
    }
    struct Binding {
        int button; // in the standard mapping
        engine::Key key;
    };
    static constexpr Binding kBindings[] = {
        {0, engine::Key::GamepadA},    {1, engine::Key::GamepadB},   {9, engine::Key::GamepadStart},
        {12, engine::Key::UpArrow},    {13, engine::Key::DownArrow}, {14, engine::Key::LeftArrow},
        {15, engine::Key::RightArrow},
    };
    unsigned held = 0;
    // Bit i stands for kBindings[i], not for the browser's button number: with button 9 newly
    // down, held is 1 << 2 = 4, the XOR with 0 is 4, and GamepadStart alone is set.
    for (std::size_t i = 0; i < std::size(kBindings); ++i) {
        const int b = kBindings[i].button;
        if (found && b < pad.numButtons && pad.digitalButton[b]) {
            held |= 1u << i;
        }
        if (((held ^ m_Buttons) >> i) & 1u) {
            input.SetKey(kBindings[i].key, (held >> i) & 1u);
        }
    }
    m_Buttons = held;
    // The standard mapping's y axis points down the stick; the game's up the screen.
    const glm::vec2 stick = found && pad.numAxes >= 2
                                ? glm::vec2(static_cast<float>(pad.axis[0]), -static_cast<float>(pad.axis[1]))
                                : glm::vec2(0.0f);
    if (stick != m_Stick) {
        input.SetStick(stick);
        m_Stick = stick;
    }
}

} // namespace drenchwick::web
