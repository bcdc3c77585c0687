#pragma once

#include "engine/core/Coroutine.h"

#include <cstdint>
#include <utility>

namespace engine {

class RoutineScheduler;

// Identifies a started routine. Stopping a routine that has already ended is harmless.
struct RoutineHandle {
    std::uint32_t slot = ~0u;
    std::uint32_t generation = 0;

    explicit operator bool() const { return slot != ~0u; } // set, not necessarily still running
    void Reset() { *this = RoutineHandle{}; }
    bool operator==(const RoutineHandle& o) const { return slot == o.slot && generation == o.generation; }
};

// The return type of a timed routine: a coroutine that is stepped once per frame by the
// scheduler and suspends on the waits below. Started with Component::StartRoutine, which
// runs its first step at once.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::uint32_t frameSize; // what its frame took from the pool

        promise_type() noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(m_Handle, nullptr); }
    std::uint32_t FrameSize() const { return m_Handle ? m_Handle.promise().frameSize : 0; }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// [SECTION] Waits

// Resume in the next frame, after the per-frame step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// A wait of some seconds of scene time. Make one and await it as often as needed.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float Seconds() const { return m_Seconds; }

    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{m_Seconds}; }

private:
    float m_Seconds;
};

// Resume in the first later frame in which `predicate()` is true.
template <class Pred> struct WaitUntil {
    Pred predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
template <class Pred> WaitUntil(Pred) -> WaitUntil<Pred>;

} // namespace engine

// RoutineScheduler.h completes WaitUntil, whichever of the two is included first.
#include "engine/scene/RoutineScheduler.h"
