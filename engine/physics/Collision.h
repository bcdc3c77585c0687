#pragma once

#include "engine/math/MathUtil.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What a solid contact hands to OnCollisionEnter / OnCollisionExit, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the other collider's object
    Rigidbody* rigidbody = nullptr;   // the other collider's attached body, or nullptr
    Vec3 point{0.0f};                 // where the shapes touch (world)
    Vec3 normal{0.0f};                // unit, from the other collider toward the receiver
};

} // namespace engine
