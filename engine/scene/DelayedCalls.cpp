/*
 * Keeps pending delayed calls in one list sorted by due time, so RunDue can stop at the first that
 * is not due yet. Cancelled and finished entries are only marked; the outermost RunDue erases them
 * at its end, because a walk by index may be in progress when they are marked.
 */
#include "engine/scene/DelayedCalls.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <cstring>

namespace engine {

constexpr double kTimeSlack = 1e-6;

void DelayedCalls::Schedule(Component* target, Thunk thunk, const void* method, std::size_t size,
                            float seconds) {
    Call call;
    call.target.Reset(target);
    call.identity = target;
    call.thunk = thunk;
    std::memcpy(call.method, method, size < sizeof(call.method) ? size : sizeof(call.method));
    call.dueTime = m_Time.PreciseTime() + static_cast<double>(seconds);
    call.frame = m_Time.FrameCount();
    call.order = m_NextOrder++;
    // upper_bound puts equal times after those present: with 1.0, 2.0 and 2.0 pending, another 2.0
    // goes in last and runs last.
    auto at = std::upper_bound(m_Calls.begin(), m_Calls.end(), call.dueTime,
                               [](double due, const Call& c) { return due < c.dueTime; });
    m_Calls.insert(at, std::move(call));
}

void DelayedCalls::Cancel(const Component* target) {
    for (Call& c : m_Calls) {
        if (c.identity == target) {
            c.cancelled = true;
        }
    }
}

bool DelayedCalls::HasPending(const Component* target) const {
    for (const Call& c : m_Calls) {
        if (c.identity == target && !c.cancelled) {
            return true;
        }
    }
    return false;
}

void DelayedCalls::RunDue() {
    const double now = m_Time.PreciseTime() + kTimeSlack;
    const std::uint64_t frame = m_Time.FrameCount();
    ++m_Depth;
    // Index walk: a call may schedule more calls, which insert into the list.
    for (std::size_t i = 0; i < m_Calls.size() && m_Calls[i].dueTime <= now; ++i) {
        Call& c = m_Calls[i];
        // A call scheduled with 0 seconds during frame 7 is passed over until frame 8, so one that
        // reschedules itself cannot keep this loop going.
        if (c.cancelled || c.frame >= frame) {
            continue;
        }
        c.cancelled = true; // runs once
        if (Component* target = c.target.Get()) {
            // Copied out first: the thunk may schedule another call, and that insertion can move
            // the entries and leave `c` dangling.
            alignas(16) unsigned char method[16];
            std::memcpy(method, c.method, sizeof(method));
            Thunk thunk = c.thunk;
            thunk(target, method);
        }
    }
    --m_Depth;
    if (m_Depth == 0) {
        m_Calls.erase(
            std::remove_if(m_Calls.begin(), m_Calls.end(), [](const Call& c) { return c.cancelled; }),
            m_Calls.end());
    }
}

} // namespace engine
