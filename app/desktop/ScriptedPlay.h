#pragma once

namespace engine {
class InputState;
}

namespace drenchwick::desktop {

// The keys a scripted run holds once it has started, since the program has no autopilot: a
// second each of right, up, left and down, round and round, so screenshots show movement.
class ScriptedPlay {
public:
    void Feed(engine::InputState& input, float secondsSinceStart);
    void Release(engine::InputState& input);
};

} // namespace drenchwick::desktop
