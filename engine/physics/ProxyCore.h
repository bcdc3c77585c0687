#pragma once

#include "engine/math/MathUtil.h"

#include <cstdint>

namespace engine {

// The part of a registered collider that the pair search reads for every candidate, kept
// small and apart from the rest so a crowd's worth of it stays in cache.
struct ProxyCore {
    Vec3 center{0.0f};   // world centre of the sphere or box
    float radius = 0.0f; // sphere radius; unused for boxes
    float minY = 0.0f;   // vertical bounds
    float maxY = 0.0f;
    std::uint32_t body = 0;         // body slot; 0 = static
    std::uint32_t serial = 0;       // registration order
    std::uint32_t layerBit = 0;     // 1 << layer
    std::uint32_t collidesWith = 0; // layers this one meets
    float inverseMass = 0.0f;       // of its body; 0 when static or kinematic
    std::uint8_t hears = 0; // kHearsTriggers | kHearsCollisions: someone would be told of its contacts
    bool sphere = true;
    bool trigger = false;
    bool active = false; // takes part in this step

    static constexpr std::uint8_t kHearsTriggers = 1;
    static constexpr std::uint8_t kHearsCollisions = 2;
};

} // namespace engine
