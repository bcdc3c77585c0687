#pragma once

#include "engine/math/MathUtil.h"

#include <cstdint>
#include <vector>

namespace engine {

// A pair of colliders whose contact began or ended in a step. `lo` is the collider
// registered first; the normal points from it toward `hi`.
struct ContactEvent {
    std::uint64_t key; // serial of lo, then serial of hi
    std::uint32_t slotLo, slotHi;
    bool trigger;
    Vec3 point;
    Vec3 normal;

    std::uint32_t SerialLo() const { return static_cast<std::uint32_t>(key >> 32); }
    std::uint32_t SerialHi() const { return static_cast<std::uint32_t>(key); }
};

// Remembers which pairs touched in the last step and tells, after each step, which pairs
// began and which ended, each list ordered by the pairs' registration serials. Pairs are
// looked up in an open-addressing table keyed by the serials, never by address.
class ContactTracker {
public:
    void BeginStep();
    // The pair (serials lo < hi) touches in this step. Returns the event when its contact
    // begins, for the caller to fill in where it touches; nullptr while it goes on.
    ContactEvent* Touch(std::uint32_t serialLo, std::uint32_t slotLo, std::uint32_t serialHi,
                        std::uint32_t slotHi, bool trigger);
    // Pairs not touched since BeginStep end. Those whose colliders are both still live
    // (isLive(slot, serial)) are reported; the rest vanish silently.
    template <class IsLive> void EndStep(IsLive&& isLive);

    const std::vector<ContactEvent>& Began() const { return m_Began; }
    std::vector<ContactEvent>& Ended() { return m_Ended; } // their geometry is left to the caller
    std::size_t Count() const { return m_Live; }

private:
    struct Entry {
        std::uint64_t key; // 0: empty (serials start at 1)
        std::uint32_t record;
    };
    struct Record {
        std::uint64_t key; // 0: free
        std::uint32_t slotLo, slotHi;
        std::uint32_t stamp;
        bool trigger;
    };

    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_Shift);
    }
    void Grow();
    void Place(std::uint64_t key, std::uint32_t record);
    void Erase(std::uint64_t key);
    void SortEvents();

    std::vector<Entry> m_Table;    // size a power of two, at most half full
    std::vector<Record> m_Records; // slots reused through m_FreeRecords
    std::vector<std::uint32_t> m_FreeRecords;
    std::vector<ContactEvent> m_Began;
    std::vector<ContactEvent> m_Ended;
    std::size_t m_Live = 0;
    std::uint32_t m_Stamp = 0;
    int m_Shift = 64;
};

template <class IsLive> void ContactTracker::EndStep(IsLive&& isLive) {
    for (std::size_t i = 0; i < m_Records.size(); ++i) {
        Record& r = m_Records[i];
        if (r.key == 0 || r.stamp == m_Stamp) {
            continue;
        }
        const auto lo = static_cast<std::uint32_t>(r.key >> 32);
        const auto hi = static_cast<std::uint32_t>(r.key);
        if (isLive(r.slotLo, lo) && isLive(r.slotHi, hi)) {
            m_Ended.push_back({r.key, r.slotLo, r.slotHi, r.trigger, Vec3(0.0f), Vec3(0.0f)});
        }
        Erase(r.key);
        r.key = 0;
        m_FreeRecords.push_back(static_cast<std::uint32_t>(i));
        --m_Live;
    }
    SortEvents();
}

} // namespace engine
