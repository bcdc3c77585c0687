#include "engine/scene/RoutineScheduler.h"

#include "engine/core/FramePool.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

// Seconds are compared with a little slack, so a wait of one second at 60 frames per
// second ends after 60 frames and not 61 when the additions of 1/60 fall just short.
constexpr double kTimeSlack = 1e-6;

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("[Routine] A timed routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("[Routine] A timed routine stopped on an unknown exception");
    }
}

namespace {
// The size of the frame made last: its promise is built right after it and keeps it.
std::size_t s_LastFrameSize = 0;
} // namespace

Routine::promise_type::promise_type() noexcept : frameSize(static_cast<std::uint32_t>(s_LastFrameSize)) {}

void* Routine::promise_type::operator new(std::size_t size) {
    s_LastFrameSize = size;
    return FramePool::Allocate(size);
}
void Routine::promise_type::operator delete(void* block, std::size_t size) {
    FramePool::Free(block, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = std::exchange(other.m_Handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitNextFrame(h.promise().slot);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(h.promise().slot);
}
void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitSeconds(h.promise().slot, seconds);
}

RoutineScheduler::RoutineScheduler(const FrameTime& time) : m_Time(time) {
    m_Scratch.reserve(16); // a component's routines at once, to stop them all: more than any has
}

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : m_Records) {
        if (r.alive && r.handle) {
            r.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    std::uint32_t slot;
    if (!m_Free.empty()) {
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Records.size());
        m_Records.emplace_back();
        // Room for every slot to be free at once: a frame that ends more routines than any
        // before it does not reach the heap.
        if (m_Free.capacity() < m_Records.capacity()) {
            m_Free.reserve(m_Records.capacity());
        }
    }
    Record& r = m_Records[slot];
    r.handle = h;
    r.owner = owner;
    SetWait(r, Wait::None);
    r.alive = true;
    r.running = false;
    r.stopRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    ++m_Running;
    if (owner) {
        owner->m_Routines.push_back(slot);
    }
    RoutineHandle handle{slot, r.generation};
    Resume(slot);
    return handle;
}

bool RoutineScheduler::Vacate(const Component& owner, RoutineHandle handle) {
    if (!Valid(handle)) {
        return false;
    }
    Record& r = m_Records[handle.slot];
    if (r.owner != &owner || r.running || r.stopRequested) {
        return false;
    }
    Routine::Handle h = std::exchange(r.handle, nullptr);
    h.destroy();
    return true;
}

RoutineHandle RoutineScheduler::Refill(std::uint32_t slot, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        Finish(slot); // nothing to run: as a stop, then a start of nothing
        return {};
    }
    Record& r = m_Records[slot];
    ++r.generation; // the old handle no longer names it
    // Where a stop then a start would leave it in its owner's list: the last one moves into its
    // place and it goes last. Stopping them all later frees the slots in the same order.
    auto& list = r.owner->m_Routines;
    auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) {
        std::iter_swap(it, list.end() - 1);
    }
    r.handle = h;
    SetWait(r, Wait::None);
    h.promise().scheduler = this;
    h.promise().slot = slot;
    RoutineHandle handle{slot, r.generation};
    Resume(slot);
    return handle;
}

RoutineHandle RoutineScheduler::StartFor(Component& owner, Routine routine) {
    return owner.StartRoutine(std::move(routine));
}

void RoutineScheduler::Plan(Routine sample) {
    if (!m_Planning) {
        m_Planning = true;
        m_BeforePlans = m_Records.size();
    }
    FramePool::Plan(sample.FrameSize(), 1);
    ++m_Planned;
}

void RoutineScheduler::ReservePlanned() {
    FramePool::ReservePlanned();
    const std::size_t room = m_BeforePlans + m_Planned;
    if (m_Records.capacity() < room) {
        m_Records.reserve(room);
        m_Free.reserve(room);
    }
}

void RoutineScheduler::ForgetPlans() {
    FramePool::ForgetPlans();
    m_Planned = 0;
}

bool RoutineScheduler::Valid(RoutineHandle handle) const {
    return handle.slot < m_Records.size() && m_Records[handle.slot].alive &&
           m_Records[handle.slot].generation == handle.generation;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Valid(handle) && !m_Records[handle.slot].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!Valid(handle)) {
        return;
    }
    Record& r = m_Records[handle.slot];
    if (r.running) {
        r.stopRequested = true; // ends at its next wait
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (owner->m_Routines.empty()) {
        return; // the usual case on deactivation and destruction
    }
    m_Scratch.assign(owner->m_Routines.begin(), owner->m_Routines.end());
    for (std::uint32_t slot : m_Scratch) {
        Stop(RoutineHandle{slot, m_Records[slot].generation});
    }
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    m_Records[slot].running = true;
    SetWait(m_Records[slot], Wait::None);
    Routine::Handle h = m_Records[slot].handle;
    h.resume();
    // Resuming may start other routines and grow the table: look the record up again.
    Record& r = m_Records[slot];
    r.running = false;
    if (h.done() || r.stopRequested) {
        Finish(slot);
    }
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Record& r = m_Records[slot];
    Routine::Handle h = r.handle;
    Component* owner = r.owner;
    r.alive = false;
    r.handle = nullptr;
    r.owner = nullptr;
    SetWait(r, Wait::None);
    ++r.generation;
    m_Free.push_back(slot);
    --m_Running;
    if (owner) {
        auto& list = owner->m_Routines;
        auto it = std::find(list.begin(), list.end(), slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    if (h) {
        h.destroy();
    }
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot) {
    Record& r = m_Records[slot];
    SetWait(r, Wait::NextFrame);
    r.readyFrame = m_Time.FrameCount() + 1;
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t slot) {
    Record& r = m_Records[slot];
    SetWait(r, Wait::EndOfFrame);
    r.readyFrame = m_Time.InEndOfFrame() ? m_Time.FrameCount() + 1 : m_Time.FrameCount();
}

void RoutineScheduler::WaitSeconds(std::uint32_t slot, float seconds) {
    Record& r = m_Records[slot];
    SetWait(r, Wait::Seconds);
    r.readyFrame = m_Time.FrameCount() + 1;
    r.resumeAt = m_Time.PreciseTime() + static_cast<double>(seconds);
}

void RoutineScheduler::WaitCondition(std::uint32_t slot, bool (*condition)(void*), void* argument) {
    Record& r = m_Records[slot];
    SetWait(r, Wait::Condition);
    r.readyFrame = m_Time.FrameCount() + 1;
    r.condition = condition;
    r.argument = argument;
}

void RoutineScheduler::RunFramePhase() {
    const std::uint64_t frame = m_Time.FrameCount();
    const double now = m_Time.PreciseTime();
    const std::size_t count = m_Records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Record& r = m_Records[i];
        if (!r.alive || r.running || r.readyFrame > frame) {
            continue;
        }
        bool ready = false;
        switch (r.wait) {
        case Wait::NextFrame:
            ready = true;
            break;
        case Wait::Seconds:
            ready = now + kTimeSlack >= r.resumeAt;
            break;
        case Wait::Condition:
            ready = r.condition(r.argument);
            break;
        default:
            break;
        }
        if (ready) {
            Resume(static_cast<std::uint32_t>(i));
        }
    }
}

void RoutineScheduler::SetWait(Record& r, Wait wait) {
    m_EndOfFrameWaits += (wait == Wait::EndOfFrame ? 1 : 0) - (r.wait == Wait::EndOfFrame ? 1 : 0);
    r.wait = wait;
}

void RoutineScheduler::RunEndOfFramePhase() {
    if (m_EndOfFrameWaits == 0) {
        return; // the usual case: no walk over every routine for none
    }
    const std::uint64_t frame = m_Time.FrameCount();
    const std::size_t count = m_Records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Record& r = m_Records[i];
        if (r.alive && !r.running && r.wait == Wait::EndOfFrame && r.readyFrame <= frame) {
            Resume(static_cast<std::uint32_t>(i));
        }
    }
}

} // namespace engine
