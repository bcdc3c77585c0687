#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::BeginStep() {
    ++m_Stamp;
    m_Began.clear();
    m_Ended.clear();
}

void ContactTracker::Grow() {
    std::size_t size = m_Table.empty() ? 64 : m_Table.size() * 2;
    int bits = 0;
    while ((std::size_t{1} << bits) < size) {
        ++bits;
    }
    m_Shift = 64 - bits;
    m_Table.assign(size, Entry{0, 0});
    for (std::size_t i = 0; i < m_Records.size(); ++i) {
        if (m_Records[i].key != 0) {
            Place(m_Records[i].key, static_cast<std::uint32_t>(i));
        }
    }
}

void ContactTracker::Place(std::uint64_t key, std::uint32_t record) {
    const std::size_t mask = m_Table.size() - 1;
    std::size_t h = Home(key);
    while (m_Table[h].key != 0) {
        h = (h + 1) & mask;
    }
    m_Table[h] = Entry{key, record};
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
    m_Table[i] = Entry{0, 0};
}

ContactEvent* ContactTracker::Touch(std::uint32_t serialLo, std::uint32_t slotLo, std::uint32_t serialHi,
                                    std::uint32_t slotHi, bool trigger) {
    const std::uint64_t key = (static_cast<std::uint64_t>(serialLo) << 32) | serialHi;
    if (!m_Table.empty()) {
        const std::size_t mask = m_Table.size() - 1;
        for (std::size_t h = Home(key); m_Table[h].key != 0; h = (h + 1) & mask) {
            if (m_Table[h].key != key) {
                continue;
            }
            Record& r = m_Records[m_Table[h].record];
            if (r.stamp == m_Stamp) {
                return nullptr; // already seen in this step
            }
            r.stamp = m_Stamp;
            if (r.trigger == trigger) {
                return nullptr;
            }
            // A collider turned into or out of a trigger: one kind of contact ends, the other begins.
            m_Ended.push_back({key, r.slotLo, r.slotHi, r.trigger, Vec3(0.0f), Vec3(0.0f)});
            r.trigger = trigger;
            m_Began.push_back({key, r.slotLo, r.slotHi, trigger, Vec3(0.0f), Vec3(0.0f)});
            return &m_Began.back();
        }
    }
    std::uint32_t index;
    if (!m_FreeRecords.empty()) {
        index = m_FreeRecords.back();
        m_FreeRecords.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Records.size());
        m_Records.emplace_back();
    }
    m_Records[index] = Record{key, slotLo, slotHi, m_Stamp, trigger};
    ++m_Live;
    if (m_Live * 2 > m_Table.size()) {
        Grow();
    } else {
        Place(key, index);
    }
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
