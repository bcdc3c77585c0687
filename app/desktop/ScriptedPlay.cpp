/*
 * Holds one of four keys at a time, changing every second, and can let go of them all.
 */
#include "app/desktop/ScriptedPlay.h"

#include "engine/input/InputState.h"

#include <cmath>

namespace drenchwick::desktop {

namespace {
constexpr engine::Key kPattern[4] = {engine::Key::D, engine::Key::W, engine::Key::A, engine::Key::S};
}

void ScriptedPlay::Feed(engine::InputState& input, float secondsSinceStart) {
    // At 5.7 seconds the floor is 5 and 5 % 4 is 1, so W is held and the other three are released.
    auto held = static_cast<int>(std::floor(secondsSinceStart)) % 4;
    for (int i = 0; i < 4; ++i) {
        input.SetKey(kPattern[i], i == held);
    }
}

void ScriptedPlay::Release(engine::InputState& input) {
    for (engine::Key k : kPattern) {
        input.SetKey(k, false);
    }
}

} // namespace drenchwick::desktop
