/*
 * Groups solids by layer as a counting sort does: the counts fix where each layer's run starts in
 * one shared array, placing fills the runs, and gathering scans only their filled parts.
 */
#include "engine/physics/LayerSolids.h"

#include <algorithm>
#include <bit>

namespace engine {

void LayerSolids::Reserve(std::size_t solids) {
    m_Solids.reserve(solids);
}

void LayerSolids::Clear() {
    std::fill(std::begin(m_Count), std::end(m_Count), 0u);
    // With no layer placing, Gather visits none, so old starts and solids may stay.
    m_Placing = 0;
    m_Occupied = 0;
}

std::size_t LayerSolids::CountIn(std::uint32_t layers) const {
    std::size_t n = 0;
    for (layers &= m_Occupied; layers != 0; layers &= layers - 1) {
        n += m_Count[std::countr_zero(layers)];
    }
    return n;
}

void LayerSolids::BeginPlacing(std::uint32_t layers) {
    m_Placing = layers;
    std::uint32_t at = 0;
    for (int l = 0; l < kLayers; ++l) {
        m_Start[l] = at;
        m_Next[l] = at;
        // Counts 3, 5, 2 with layers 0b101 give starts 0, 3, 3 and an end of 5.
        at += ((layers >> l) & 1u) ? m_Count[l] : 0u;
    }
    m_Start[kLayers] = at;
    if (m_Solids.size() < at) {
        m_Solids.resize(std::max<std::size_t>(at, 2 * m_Solids.size()));
    }
}

std::size_t LayerSolids::Gather(std::uint32_t layers, const Vec3& min, const Vec3& max,
                                std::uint32_t* out) const {
    const Bounds q{min.x, min.z, max.x, max.z};
    std::size_t n = 0;
    for (layers &= m_Placing & m_Occupied; layers != 0; layers &= layers - 1) {
        const int l = std::countr_zero(layers);
        for (std::uint32_t i = m_Start[l]; i < m_Next[l]; ++i) {
            const Solid& s = m_Solids[i];
            // Written before the test; a miss is overwritten by the next solid, so `out` needs
            // room for every solid scanned.
            out[n] = s.slot;
            // A solid overlapping by both bounds still counts once.
            n += static_cast<std::size_t>(Overlap(q, s.searched)) |
                 static_cast<std::size_t>(Overlap(q, s.again));
        }
    }
    return n;
}

} // namespace engine
