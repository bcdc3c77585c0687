#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::BeginStep() {
    if (++m_Stamp == 0) {
        // Past the last stamp: the live entries take the first one, as if touched last step.
        for (Entry& e : m_Table) {
            if (e.key != 0) {
                e.stamp = 1;
            }
        }
        m_Stamp = 2;
    }
    m_Began.clear();
    m_Ended.clear();
}

void ContactTracker::Grow() {
    std::size_t size = m_Table.empty() ? 64 : m_Table.size() * 2;
    int bits = 0;
    while ((std::size_t{1} << bits) < size) {
        ++bits;
    }
    std::vector<Entry> old;
    old.swap(m_Table);
    m_Shift = 64 - bits;
    m_Table.assign(size, Entry{0, 0, 0, 0, false});
    m_Stale.reserve(size / 2);
    m_StaleAt.resize(size);
    for (const Entry& e : old) {
        if (e.key != 0) {
            Place(e);
        }
    }
}

void ContactTracker::Place(const Entry& entry) {
    const std::size_t mask = m_Table.size() - 1;
    std::size_t h = Home(entry.key);
    while (m_Table[h].key != 0) {
        h = (h + 1) & mask;
    }
    m_Table[h] = entry;
}

void ContactTracker::Erase(std::uint64_t key) {
    // Backward-shift deletion: later entries of the probe run move up, so no tombstones pile up.
    const std::size_t mask = m_Table.size() - 1;
    std::size_t i = Home(key);
    while (m_Table[i].key != key) {
        i = (i + 1) & mask;
    }
    for (std::size_t j = (i + 1) & mask; m_Table[j].key != 0; j = (j + 1) & mask) {
        const std::size_t home = Home(m_Table[j].key);
        // Entry j may fill the hole at i when its home does not lie cyclically in (i, j].
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            m_Table[i] = m_Table[j];
            i = j;
        }
    }
    m_Table[i] = Entry{0, 0, 0, 0, false};
}

ContactEvent* ContactTracker::Retype(Entry& e, bool trigger) {
    // A collider turned into or out of a trigger: one kind of contact ends, the other begins.
    e.stamp = m_Stamp;
    m_Ended.push_back({e.key, e.slotLo, e.slotHi, e.trigger, Vec3(0.0f), Vec3(0.0f)});
    e.trigger = trigger;
    m_Began.push_back({e.key, e.slotLo, e.slotHi, trigger, Vec3(0.0f), Vec3(0.0f)});
    return &m_Began.back();
}

ContactEvent* ContactTracker::Begin(std::uint64_t key, std::uint32_t slotLo, std::uint32_t slotHi,
                                    bool trigger) {
    ++m_Live;
    const Entry entry{key, slotLo, slotHi, m_Stamp, trigger};
    if (m_Live * 2 > m_Table.size()) {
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
}

} // namespace engine
