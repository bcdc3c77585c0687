/*
 * Wraps a 32-bit word as a constexpr value type: combining masks or adding and removing layers
 * returns a new mask, and layer numbers are range-checked before becoming bits.
 */
#pragma once

#include <cstdint>

namespace engine {

constexpr int kLayerCount = 32; // layers are 0..31, as GameObject::Layer() holds them

// A set of layers, one bit per layer, for choosing what a query sees.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : m_Bits(bits) {}

    static constexpr LayerMask All() { return LayerMask(~0u); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    // The check must precede the shift, which is undefined for a negative count or one of 32 and
    // up. Such a layer gives the empty set; Of(3) gives bits 8.
    static constexpr LayerMask Of(int layer) { return IsLayer(layer) ? LayerMask(1u << layer) : LayerMask(); }

    constexpr std::uint32_t Bits() const { return m_Bits; }
    constexpr bool Contains(int layer) const { return IsLayer(layer) && (m_Bits & (1u << layer)) != 0; }
    constexpr LayerMask With(int layer) const { return LayerMask(m_Bits | Of(layer).m_Bits); }
    // A layer out of range changes nothing: Of gives 0 bits, whose complement keeps the whole
    // mask.
    constexpr LayerMask Without(int layer) const { return LayerMask(m_Bits & ~Of(layer).m_Bits); }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(m_Bits | other.m_Bits); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(m_Bits & other.m_Bits); }
    constexpr LayerMask operator~() const { return LayerMask(~m_Bits); }
    constexpr bool operator==(const LayerMask& other) const = default;

    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::uint32_t m_Bits = 0;
};

} // namespace engine
