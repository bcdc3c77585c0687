/*
 * Caches drifts in a fixed hash table with open addressing; at 512 of its 1024 slots For empties
 * it and fills it again on demand.
 */
#include "app/render/FireSway.h"

#include <cmath>
#include <cstring>

namespace drenchwick::render {

namespace {
constexpr int kSlotBits = 10;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
constexpr std::size_t kMostUsed = kSlots / 2; // fuller than this and it starts again: probes stay short
} // namespace

FireSway::FireSway() : m_Slots(kSlots) {}

FireSway::Drift FireSway::Work(float phase) {
    Drift d;
    for (int k = 0; k < 2; ++k) {
        float seed = phase * 13.0f + static_cast<float>(k) * 2.39996f;
        d.spark[k] = glm::vec2(std::sin(seed * 3.1f) * 0.35f, std::cos(seed * 2.3f) * 0.35f);
    }
    float seed = phase * 7.0f;
    d.smoke = glm::vec2(std::sin(seed) * 0.5f, std::cos(seed) * 0.4f);
    return d;
}

// The reference points into the table, and a later call may overwrite it, so copy the drift to
// keep it.
const FireSway::Drift& FireSway::For(float phase) {
    std::uint32_t key;
    std::memcpy(&key, &phase, sizeof key);
    if (m_Used >= kMostUsed) {
        for (Slot& s : m_Slots) {
            s.used = false;
        }
        m_Used = 0;
    }
    std::size_t i = (key * 2654435761u) >> (32 - kSlotBits);
    // Ends because at least half the slots are free; the mask wraps slot 1023 to 0.
    while (m_Slots[i].used && m_Slots[i].key != key) {
        i = (i + 1) & (kSlots - 1);
    }
    Slot& slot = m_Slots[i];
    if (!slot.used) {
        slot.used = true;
        slot.key = key;
        slot.drift = Work(phase);
        ++m_Used;
    }
    return slot.drift;
}

} // namespace drenchwick::render
