#pragma once

#include "engine/math/MathUtil.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// A step's solid colliders grouped by layer, each with the ground-plane bounds the pair
// search knew it by. A trigger that meets only a few of them, such as one that sees the
// player alone, looks through those few instead of searching the whole crowd, and finds
// what the search would: the solids whose bounds overlap its own.
//
// A step: Clear, Count for every solid, then Place for the solids of the layers wanted.
class LayerSolids {
public:
    struct Bounds {
        float minX, minZ, maxX, maxZ;
    };
    static constexpr float kFar = std::numeric_limits<float>::infinity();
    static constexpr Bounds kNowhere{kFar, kFar, -kFar, -kFar}; // overlaps nothing

    void Reserve(std::size_t solids);
    void Clear();
    // Counts a collider if it is a solid of the step; a free slot's empty layer bit counts
    // past the layers.
    void Count(std::uint32_t layerBit, bool solid) {
        m_Count[std::countr_zero(layerBit)] += static_cast<std::uint32_t>(solid);
        m_Occupied |= solid ? layerBit : 0u;
    }
    std::size_t CountIn(std::uint32_t layers) const; // solids on those layers
    // Starts placing, with room for the solids counted on `layers`; the rest are not kept.
    void BeginPlacing(std::uint32_t layers);
    // A solid known to the search by one set of bounds, or two (`again` for one searched again
    // after the pushes; kNowhere when not), placed in the order given within its layer.
    void Place(int layer, std::uint32_t slot, const Bounds& searched, const Bounds& again) {
        if ((m_Placing >> layer) & 1u) {
            m_Solids[m_Next[layer]++] = {searched, again, slot};
        }
    }
    std::uint32_t PlacedLayers() const { return m_Placing; }
    // Writes the slots of the placed solids on `layers` whose bounds overlap [min, max] on x
    // and z to `out` (which has room), layer by layer; returns how many.
    std::size_t Gather(std::uint32_t layers, const Vec3& min, const Vec3& max, std::uint32_t* out) const;

private:
    static constexpr int kLayers = 32;
    struct Solid {
        Bounds searched, again;
        std::uint32_t slot;
    };
    static bool Overlap(const Bounds& a, const Bounds& b) {
        return (a.minX <= b.maxX) & (b.minX <= a.maxX) & (a.minZ <= b.maxZ) & (b.minZ <= a.maxZ);
    }

    std::uint32_t m_Count[kLayers + 1] = {}; // one more for colliders on no layer
    std::uint32_t m_Start[kLayers + 1] = {}; // into m_Solids, for the placed layers
    std::uint32_t m_Next[kLayers] = {};
    std::uint32_t m_Placing = 0;
    std::uint32_t m_Occupied = 0; // layers with solids counted
    std::vector<Solid> m_Solids;
};

} // namespace engine
