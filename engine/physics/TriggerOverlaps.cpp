#include "engine/physics/TriggerOverlaps.h"

#include <algorithm>

namespace engine {

void TriggerOverlaps::Reserve(std::size_t slots) {
    if (m_Marks.size() < slots) {
        m_Marks.resize(slots, Mark{0, 0});
        m_Spans.resize(slots);
    }
    // As many overlaps as colliders, in both steps' lists: a crowd gathering under the
    // triggers in play does not grow them.
    if (m_Now.size() < slots) {
        m_Now.resize(slots);
        m_Last.resize(slots);
    }
    m_LastTriggers.reserve(slots);
    m_NowTriggers.reserve(slots);
}

void TriggerOverlaps::BeginStep() {
    m_NowCount = 0;
    m_NowTriggers.clear();
}

void TriggerOverlaps::Open(std::uint32_t slot, std::uint32_t serial, std::size_t most) {
    if (m_NextMark > ~0u - 2) {
        // Out of marks: none given out before may look like a new one.
        std::fill(m_Marks.begin(), m_Marks.end(), Mark{0, 0});
        m_NextMark = 1;
    }
    m_Before = m_NextMark++;
    m_Seen = m_NextMark++;
    if (m_Now.size() < m_NowCount + most) {
        m_Now.resize(std::max(m_NowCount + most, 2 * m_Now.size()));
    }
    m_OpenSlot = slot;
    m_OpenSerial = serial;
    m_OpenBegin = m_NowCount;
    m_Again = 0;
    const Span& span = m_Spans[slot];
    const bool known = span.serial == serial && span.step == m_Step - 1 && span.end <= m_LastCount;
    m_LastBegin = known ? span.begin : 0;
    m_LastEnd = known ? span.end : 0;
    const Other* last = m_Last.data();
    Mark* marks = m_Marks.data();
    const std::uint32_t before = m_Before;
    for (std::size_t i = m_LastBegin; i < m_LastEnd; ++i) {
        marks[last[i].slot] = {before, last[i].serial};
    }
}

} // namespace engine
