#pragma once

#include "engine/math/MathUtil.h"

#include <cstdint>

namespace engine {

class Rigidbody;

// A registered body's state during a step. Slot 0 of the world stands for static geometry:
// no body, no mass share, never moved.
struct BodyState {
    Rigidbody* body = nullptr; // nullptr: a free slot, or the static slot
    std::uint32_t serial = 0;
    Vec3 start{0.0f};      // transform position when the step began
    Vec3 position{0.0f};   // moved by velocity (or to a MovePosition target), then pushed apart
    Vec3 correction{0.0f}; // the pushes of the step
    Vec3 velocity{0.0f};
    Vec3 freedom{0.0f};       // 1 on each axis the body may move along, 0 when frozen or not dynamic
    float inverseMass = 0.0f; // 0 for kinematic bodies and static geometry
    float lastPush = 0.0f;    // largest sideways push of the previous step, a guess at this one's
    // The transform's stamps around the last step's write of the position: a transform still
    // at `written` was moved by nothing else since `unwritten`.
    std::uint64_t unwritten = 0;
    std::uint64_t written = 0;
};

} // namespace engine
