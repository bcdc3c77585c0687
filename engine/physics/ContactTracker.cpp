#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::BeginStep() {
    if (++m_Stamp == 0) {
        // Past the last stamp: the live entries take the first one, as if touched last step.
        for (std::size_t i = 0; i < m_Keys.size(); ++i) {
            if (m_Keys[i] != 0) {
                m_Stamps[i] = 1;
            }
        }
        m_Stamp = 2;
    }
    m_Began.clear();
    m_Ended.clear();
}

void ContactTracker::Grow() {
    const std::size_t oldSize = m_Keys.size();
    std::size_t size = oldSize == 0 ? 64 : oldSize * 2;
    int bits = 0;
    while ((std::size_t{1} << bits) < size) {
        ++bits;
    }
    std::vector<Entry> old;
    old.reserve(m_Live);
    for (std::size_t i = 0; i < oldSize; ++i) {
        if (m_Keys[i] != 0) {
            old.push_back({m_Keys[i], m_Slots[i].lo, m_Slots[i].hi, m_Stamps[i], m_Kinds[i] != 0});
        }
    }
    m_Shift = 64 - bits;
    m_Keys.assign(size, 0);
    m_Stamps.assign(size, 0);
    m_Kinds.assign(size, 0);
    m_Slots.assign(size, Slots{0, 0});
    m_Stale.reserve(size / 2);
    m_StaleAt.resize(size);
    m_Began.reserve(size / 2); // a step's began or ended contacts are at most those the table holds
    m_Ended.reserve(size / 2);
    for (const Entry& e : old) {
        Place(e);
    }
}

void ContactTracker::Place(const Entry& entry) {
    const std::size_t mask = m_Keys.size() - 1;
    std::size_t h = Home(entry.key);
    while (m_Keys[h] != 0) {
        h = (h + 1) & mask;
    }
    m_Keys[h] = entry.key;
    m_Stamps[h] = entry.stamp;
    m_Kinds[h] = entry.trigger ? 1 : 0;
    m_Slots[h] = {entry.slotLo, entry.slotHi};
}

void ContactTracker::Erase(std::uint64_t key) {
    // Backward-shift deletion: later entries of the probe run move up, so no tombstones pile up.
    const std::size_t mask = m_Keys.size() - 1;
    std::size_t i = Home(key);
    while (m_Keys[i] != key) {
        i = (i + 1) & mask;
    }
    for (std::size_t j = (i + 1) & mask; m_Keys[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = Home(m_Keys[j]);
        // Entry j may fill the hole at i when its home does not lie cyclically in (i, j].
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            m_Keys[i] = m_Keys[j];
            m_Stamps[i] = m_Stamps[j];
            m_Kinds[i] = m_Kinds[j];
            m_Slots[i] = m_Slots[j];
            i = j;
        }
    }
    m_Keys[i] = 0;
    m_Stamps[i] = 0;
    m_Kinds[i] = 0;
    m_Slots[i] = Slots{0, 0};
}

ContactEvent* ContactTracker::Retype(std::size_t at, bool trigger) {
    // A collider turned into or out of a trigger: one kind of contact ends, the other begins.
    const std::uint64_t key = m_Keys[at];
    const Slots slots = m_Slots[at];
    m_Stamps[at] = m_Stamp;
    m_Ended.push_back({key, slots.lo, slots.hi, m_Kinds[at] != 0, Vec3(0.0f), Vec3(0.0f)});
    m_Kinds[at] = trigger ? 1 : 0;
    m_Began.push_back({key, slots.lo, slots.hi, trigger, Vec3(0.0f), Vec3(0.0f)});
    return &m_Began.back();
}

ContactEvent* ContactTracker::Begin(std::uint64_t key, std::uint32_t slotLo, std::uint32_t slotHi,
                                    bool trigger) {
    ++m_Live;
    const Entry entry{key, slotLo, slotHi, m_Stamp, trigger};
    if (m_Live * 2 > m_Keys.size()) {
        Grow();
    }
    Place(entry);
    m_Began.push_back({key, slotLo, slotHi, trigger, Vec3(0.0f), Vec3(0.0f)});
    return &m_Began.back();
}

void ContactTracker::SortEvents() {
    auto byKey = [](const ContactEvent& a, const ContactEvent& b) {
        return a.key != b.key ? a.key < b.key : a.trigger < b.trigger;
    };
    std::sort(m_Began.begin(), m_Began.end(), byKey);
    std::sort(m_Ended.begin(), m_Ended.end(), byKey);
    // A contact handed over between the table and a follower elsewhere (two spheres, one of
    // which stopped or started being a trigger while the other already was one) ends in one
    // and begins in the other in the same step: it goes on, so neither is reported.
    std::size_t b = 0;
    std::size_t e = 0;
    std::size_t keptBegan = 0;
    std::size_t keptEnded = 0;
    while (b < m_Began.size() || e < m_Ended.size()) {
        if (e == m_Ended.size() || (b < m_Began.size() && byKey(m_Began[b], m_Ended[e]))) {
            m_Began[keptBegan++] = m_Began[b++];
        } else if (b == m_Began.size() || byKey(m_Ended[e], m_Began[b])) {
            m_Ended[keptEnded++] = m_Ended[e++];
        } else {
            ++b;
            ++e;
        }
    }
    m_Began.resize(keptBegan);
    m_Ended.resize(keptEnded);
}

} // namespace engine
