#pragma once

#include "engine/physics/WorldShape.h"

#include <cstdint>

namespace engine {

class Collider;
class GameObject;
class Transform;

// A registered collider's link to its component and body, and its full shape in this step.
struct ColliderProxy {
    Collider* collider = nullptr;           // nullptr: a free slot
    std::uint32_t serial = 0;               // 0 for a free slot
    std::uint32_t body = 0;                 // body slot; 0 = static
    std::uint32_t bodySerial = 0;           // of the body when it was linked, to notice it leaving
    const Transform* parent = nullptr;      // the transform's parent when the body was linked
    const GameObject* bodyObject = nullptr; // the body's object when it is not the collider's own
    bool warned = false;                    // a bad shape was reported once already
    bool sitsOnPosition = false;            // Collider::SitsOnPosition when `rest` was worked out
    // The collider's world shape where its transform was at the step's start, kept while the
    // transform's stamp and the collider's own values stay.
    WorldShape rest;
    std::uint64_t restStamp = ~0ull; // the transform's stamp for `rest`; never one given out
    std::uint32_t restRevision = 0;  // the collider's shape revision for `rest`
    WorldShape shape;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    // The bounds the pair search used, on x and z only: over the planned move, with room to spare.
    Vec3 sweptMin{0.0f};
    Vec3 sweptMax{0.0f};
};

} // namespace engine
