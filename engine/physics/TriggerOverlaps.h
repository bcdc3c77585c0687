#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Which solid spheres each sphere trigger overlaps, kept from one step to the next as a list
// per trigger. A trigger over a crowd meets most of it again in every step; telling such an
// overlap apart from a new one is a mark per collider slot here, not a table lookup.
//
// A step: BeginStep, then for each trigger Open, Touch for everything it overlaps and Close;
// then EndStep for the triggers that were not opened. Colliders are named by slot and serial:
// an entry whose serial no longer matches its slot's is of a collider that left.
class TriggerOverlaps {
public:
    struct Other {
        std::uint32_t slot, serial;
    };

    void Reserve(std::size_t slots); // room for colliders in slots below `slots`, and as many overlaps
    void BeginStep();
    // Whether the trigger overlapped anything in the last step. One that did not, and touches
    // nothing in this one, may be left out of the step: it would open and close on nothing.
    bool OverlappedBefore(std::uint32_t slot, std::uint32_t serial) const {
        const Span& span = m_Spans[slot];
        return span.serial == serial && span.step == m_Step - 1 && span.begin < span.end &&
               span.end <= m_LastCount;
    }
    // Starts the trigger's step, with room for up to `most` touches.
    void Open(std::uint32_t slot, std::uint32_t serial, std::size_t most);
    // The open trigger overlaps the collider in this step. True when the overlap begins; a
    // second touch of the same collider in a step counts once.
    bool Touch(std::uint32_t slot, std::uint32_t serial) {
        Mark& mark = m_Marks[slot];
        if (mark.mark == m_Seen) {
            return false;
        }
        const bool again = mark.mark == m_Before && mark.serial == serial;
        m_Again += static_cast<std::size_t>(again);
        mark = {m_Seen, serial};
        m_Now[m_NowCount++] = {slot, serial};
        return !again;
    }
    // Ends the trigger's step: ended(other) for each collider it overlapped in the last step
    // and not in this one that is still live (isLive(slot, serial): still registered).
    template <class IsLive, class Ended> void Close(IsLive&& isLive, Ended&& ended);
    // The triggers of the last step that were not opened in this one end their overlaps:
    // ended(triggerSlot, triggerSerial, other) where both sides are still live; the rest vanish.
    template <class IsLive, class Ended> void EndStep(IsLive&& isLive, Ended&& ended);

    std::size_t Count() const { return m_LastCount; } // overlaps after the last step

private:
    struct Mark {
        std::uint32_t mark;   // the mark it was last given
        std::uint32_t serial; // of the collider it was given to
    };
    struct Span {
        std::uint32_t serial = 0; // of the trigger
        std::uint32_t step = 0;   // the step it was closed in
        std::uint32_t begin = 0, end = 0;
    };
    struct Trigger {
        std::uint32_t slot, serial;
        std::uint32_t begin, end; // its overlaps, in m_Now while open and in m_Last after
    };

    // Two lists used as buffers: their sizes only grow, the counts say how much is in use.
    std::vector<Other> m_Last; // every trigger's overlaps of the last step, trigger by trigger
    std::vector<Other> m_Now;  // and of this step so far
    std::size_t m_LastCount = 0;
    std::size_t m_NowCount = 0;
    std::vector<Trigger> m_LastTriggers;
    std::vector<Trigger> m_NowTriggers;
    std::vector<Span> m_Spans;   // per trigger slot: its overlaps in m_Last, or in m_Now once closed
    std::vector<Mark> m_Marks;   // per collider slot
    std::size_t m_Again = 0;     // the open trigger's overlaps of the last step met again
    std::size_t m_OpenBegin = 0; // where the open trigger's overlaps of this step start
    std::size_t m_LastBegin = 0, m_LastEnd = 0; // and its overlaps of the last step
    std::uint32_t m_OpenSlot = 0;
    std::uint32_t m_OpenSerial = 0;
    std::uint32_t m_Step = 1;
    std::uint32_t m_NextMark = 1;
    std::uint32_t m_Before = 0; // the mark of colliders the open trigger overlapped in the last step
    std::uint32_t m_Seen = 0;   // the mark of those touched in this step
};

template <class IsLive, class Ended> void TriggerOverlaps::Close(IsLive&& isLive, Ended&& ended) {
    // Those touched again carry the newer mark, or a collider new to the slot its serial.
    const Other* last = m_Last.data();
    const Mark* marks = m_Marks.data();
    const std::uint32_t before = m_Before;
    // Usually every one of them was met again, and there is nothing to look for.
    const std::size_t lastEnd = m_Again == m_LastEnd - m_LastBegin ? m_LastBegin : m_LastEnd;
    for (std::size_t i = m_LastBegin; i < lastEnd; ++i) {
        const Other o = last[i];
        if (marks[o.slot].mark == before && marks[o.slot].serial == o.serial && isLive(o.slot, o.serial)) {
            ended(o);
            marks = m_Marks.data();
            last = m_Last.data();
        }
    }
    m_Spans[m_OpenSlot] = {m_OpenSerial, m_Step, static_cast<std::uint32_t>(m_OpenBegin),
                           static_cast<std::uint32_t>(m_NowCount)};
    m_NowTriggers.push_back({m_OpenSlot, m_OpenSerial, static_cast<std::uint32_t>(m_OpenBegin),
                             static_cast<std::uint32_t>(m_NowCount)});
}

template <class IsLive, class Ended> void TriggerOverlaps::EndStep(IsLive&& isLive, Ended&& ended) {
    for (const Trigger& t : m_LastTriggers) {
        const Span& span = m_Spans[t.slot];
        if (span.serial == t.serial && span.step == m_Step) {
            continue; // opened in this step
        }
        const bool live = isLive(t.slot, t.serial);
        for (std::uint32_t i = t.begin; i < t.end; ++i) {
            if (live && isLive(m_Last[i].slot, m_Last[i].serial)) {
                ended(t.slot, t.serial, m_Last[i]);
            }
        }
    }
    m_Last.swap(m_Now);
    m_LastCount = m_NowCount;
    m_LastTriggers.swap(m_NowTriggers);
    ++m_Step;
}

} // namespace engine
