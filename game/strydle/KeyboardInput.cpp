#include "game/strydle/KeyboardInput.h"

#include "engine/input/InputState.h"
#include "engine/math/MathUtil.h"
#include "game/strydle/StrydleMovement.h"

#include <glm/geometric.hpp>

namespace drenchwick {
namespace {
constexpr float kStickDeadZone = 0.2f; // worn sticks rest up to about 0.15 off centre
}

void KeyboardInput::Start() {
    Movement = GetComponent<StrydleMovement>();
}

void KeyboardInput::LateUpdate() {
    if (!Movement) {
        return;
    }
    const engine::InputState& in = Input();
    engine::Vec3 v(0.0f);
    if (in.GetKey(engine::Key::LeftArrow) || in.GetKey(engine::Key::A)) {
        v.x -= 1.0f;
    }
    if (in.GetKey(engine::Key::RightArrow) || in.GetKey(engine::Key::D)) {
        v.x += 1.0f;
    }
    if (in.GetKey(engine::Key::UpArrow) || in.GetKey(engine::Key::W)) {
        v.z += 1.0f;
    }
    if (in.GetKey(engine::Key::DownArrow) || in.GetKey(engine::Key::S)) {
        v.z -= 1.0f;
    }
    // Only the stick's direction counts, and only past the dead zone: the run speed is fixed.
    const engine::Vec2 stick = in.Stick();
    const float push = glm::length(stick);
    if (push > kStickDeadZone) {
        v.x += stick.x / push;
        v.z += stick.y / push;
    }
    if (v.x != 0.0f || v.z != 0.0f) {
        Movement->RunTowards(v);
    } else {
        Movement->Stop();
    }
}

} // namespace drenchwick
