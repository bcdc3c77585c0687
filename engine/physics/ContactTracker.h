#pragma once

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
                        std::uint32_t slotHi, bool trigger) {
        // A contact going on, the common case, is settled in its table entry.
        const std::uint64_t key = (static_cast<std::uint64_t>(serialLo) << 32) | serialHi;
        if (!m_Keys.empty()) {
            const std::size_t mask = m_Keys.size() - 1;
            const std::uint64_t* keys = m_Keys.data();
            for (std::size_t h = Home(key); keys[h] != 0; h = (h + 1) & mask) {
                if (keys[h] == key) {
                    std::uint32_t& stamp = m_Stamps[h];
                    if (stamp == m_Stamp || m_Kinds[h] == static_cast<std::uint8_t>(trigger)) {
                        stamp = m_Stamp;
                        return nullptr; // seen in this step already, or going on
                    }
                    return Retype(h, trigger);
                }
            }
        }
        return Begin(key, slotLo, slotHi, trigger);
    }
    // Events of contacts followed elsewhere, reported along with the table's own and sorted
    // with them. The pair's serials are lo < hi.
    ContactEvent& AddBegan(std::uint32_t serialLo, std::uint32_t slotLo, std::uint32_t serialHi,
                           std::uint32_t slotHi, bool trigger) {
        m_Began.push_back({Key(serialLo, serialHi), slotLo, slotHi, trigger, Vec3(0.0f), Vec3(0.0f)});
        return m_Began.back();
    }
    void AddEnded(std::uint32_t serialLo, std::uint32_t slotLo, std::uint32_t serialHi, std::uint32_t slotHi,
                  bool trigger) {
        m_Ended.push_back({Key(serialLo, serialHi), slotLo, slotHi, trigger, Vec3(0.0f), Vec3(0.0f)});
    }
    // Room for this many began and as many ended events of contacts followed elsewhere.
    void ReserveEvents(std::size_t events) {
        for (std::vector<ContactEvent>* list : {&m_Began, &m_Ended}) {
            if (list->capacity() < events) {
                list->reserve(std::max(events, 2 * list->capacity()));
            }
        }
    }
    // Pairs not touched since BeginStep end. Those whose colliders are both still live
    // (isLive(slot, serial)) are reported; the rest vanish silently.
    template <class IsLive> void EndStep(IsLive&& isLive);

    const std::vector<ContactEvent>& Began() const { return m_Began; }
    std::vector<ContactEvent>& Ended() { return m_Ended; } // their geometry is left to the caller
    std::size_t Count() const { return m_Live; }

private:
    struct Entry {
        std::uint64_t key; // 0: empty (serials start at 1)
        std::uint32_t slotLo, slotHi;
        std::uint32_t stamp; // the step it last touched in
        bool trigger;
    };
    // The table is kept as four arrays, slot for slot: a lookup reads only keys, the end of
    // a step only stamps, so a crowd's worth of contacts stays in cache.
    struct Slots {
        std::uint32_t lo, hi;
    };

    static std::uint64_t Key(std::uint32_t serialLo, std::uint32_t serialHi) {
        return (static_cast<std::uint64_t>(serialLo) << 32) | serialHi;
    }
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_Shift);
    }
    // Whether any of the eight stamps from `stamps` on is neither empty (0) nor `stamp`.
    static bool AnyStale(const std::uint32_t* stamps, std::uint32_t stamp) {
#if defined(__SSE2__)
        const __m128i now = _mm_set1_epi32(static_cast<int>(stamp));
        const __m128i none = _mm_setzero_si128();
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stamps));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stamps + 4));
        const __m128i freshA = _mm_or_si128(_mm_cmpeq_epi32(a, none), _mm_cmpeq_epi32(a, now));
        const __m128i freshB = _mm_or_si128(_mm_cmpeq_epi32(b, none), _mm_cmpeq_epi32(b, now));
        return _mm_movemask_epi8(_mm_and_si128(freshA, freshB)) != 0xFFFF;
#else
        bool any = false;
        for (std::size_t i = 0; i < 8; ++i) {
            any |= stamps[i] - 1u < stamp - 1u;
        }
        return any;
#endif
    }
    ContactEvent* Begin(std::uint64_t key, std::uint32_t slotLo, std::uint32_t slotHi, bool trigger);
    ContactEvent* Retype(std::size_t at, bool trigger); // a contact changing kind in this step
    void Grow();
    void Place(const Entry& entry);
    void Erase(std::uint64_t key);
    void SortEvents();

    std::vector<std::uint64_t> m_Keys;    // size a power of two, at most half full; 0: empty
    std::vector<std::uint32_t> m_Stamps;  // beside m_Keys: the step it last touched in; 0 for an empty entry
    std::vector<std::uint8_t> m_Kinds;    // beside m_Keys: 1 for a trigger contact
    std::vector<Slots> m_Slots;           // beside m_Keys
    std::vector<Entry> m_Stale;           // the entries an EndStep removes
    std::vector<std::uint32_t> m_StaleAt; // where they are in the table
    std::vector<ContactEvent> m_Began;
    std::vector<ContactEvent> m_Ended;
    std::size_t m_Live = 0;
    std::uint32_t m_Stamp = 1; // of the current step; never 0, which marks an empty entry
    int m_Shift = 64;
};

template <class IsLive> void ContactTracker::EndStep(IsLive&& isLive) {
    // Gathered first: removing shifts later entries of a probe run back. The table is about
    // half full, so whether an entry is taken is not branched on.
    std::uint32_t* at = m_StaleAt.data();
    const std::uint32_t* stamps = m_Stamps.data();
    const std::size_t size = m_Stamps.size();
    const std::uint32_t stamp = m_Stamp;
    std::size_t stale = 0;
    // Stamps start at 1 and an empty entry's is 0, so one comparison tells a stale entry. Few
    // contacts end in a step: runs of entries without one are passed over whole, eight stamps
    // tested in a go (the size is a power of two of at least 64).
    constexpr std::size_t kRun = 8;
    for (std::size_t run = 0; run < size; run += kRun) {
        if (!AnyStale(stamps + run, stamp)) {
            continue;
        }
        for (std::size_t i = run; i < run + kRun; ++i) {
            at[stale] = static_cast<std::uint32_t>(i);
            stale += static_cast<std::size_t>(stamps[i] - 1u < stamp - 1u);
        }
    }
    m_Stale.clear();
    for (std::size_t k = 0; k < stale; ++k) {
        const std::uint32_t i = at[k];
        m_Stale.push_back({m_Keys[i], m_Slots[i].lo, m_Slots[i].hi, m_Stamps[i], m_Kinds[i] != 0});
    }
    for (const Entry& e : m_Stale) {
        const auto lo = static_cast<std::uint32_t>(e.key >> 32);
        const auto hi = static_cast<std::uint32_t>(e.key);
        if (isLive(e.slotLo, lo) && isLive(e.slotHi, hi)) {
            m_Ended.push_back({e.key, e.slotLo, e.slotHi, e.trigger, Vec3(0.0f), Vec3(0.0f)});
        }
        Erase(e.key);
        --m_Live;
    }
    SortEvents();
}

} // namespace engine
