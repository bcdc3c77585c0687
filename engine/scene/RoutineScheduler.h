#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class FrameTime;

// Owns every running timed routine and steps them in the frame phases.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine); // runs the first step at once
    // Stops `handle` and starts `make()` for `owner`, as a stop then a start would. A routine of
    // `owner` waiting between steps starts over in its own slot, with no trip through the free
    // list: every later routine keeps its place in the frame's order, exactly as with the stop
    // and start. Anything else (ended, another's, running now) takes the stop-and-start path.
    template <class Make> RoutineHandle Restart(Component& owner, RoutineHandle handle, Make&& make);
    void Stop(RoutineHandle handle);                        // a routine may stop itself
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const { return m_Running; }
    // Room for one more routine like `sample` (made by calling it, never started; it is
    // dropped here) to run alongside the others, made by ReservePlanned: objects made ahead
    // plan their routines, so a crowd of them in play neither grows the table nor the frames.
    void Plan(Routine sample);
    void ReservePlanned(); // room for what ran before the first plan and for everything planned
    void ForgetPlans();    // the planned objects are gone (a scene load); the room stays

    void RunFramePhase();      // next-frame, seconds and condition waits
    void RunEndOfFramePhase(); // end-of-frame waits

    // Used by the waits.
    void WaitNextFrame(std::uint32_t slot);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitSeconds(std::uint32_t slot, float seconds);
    void WaitCondition(std::uint32_t slot, bool (*condition)(void*), void* argument);

private:
    enum class Wait : std::uint8_t { None, NextFrame, EndOfFrame, Seconds, Condition };

    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        Wait wait = Wait::None;
        std::uint64_t readyFrame = 0;
        double resumeAt = 0.0;
        bool (*condition)(void*) = nullptr;
        void* argument = nullptr;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };

    void SetWait(Record& record, Wait wait); // every change of a wait, so the count below holds
    bool Vacate(const Component& owner, RoutineHandle handle); // ends its frame, keeps the slot
    RoutineHandle Refill(std::uint32_t slot, Routine routine); // a vacated slot's next routine
    static RoutineHandle StartFor(Component& owner, Routine routine); // the owner's own checks
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Valid(RoutineHandle handle) const;

    const FrameTime& m_Time;
    std::vector<Record> m_Records;
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint32_t> m_Scratch;
    std::size_t m_Planned = 0;
    std::size_t m_BeforePlans = 0; // table slots in use when the first plan came
    bool m_Planning = false;
    int m_EndOfFrameWaits = 0; // routines waiting for the end of the frame
    int m_Running = 0;
};

template <class Make>
RoutineHandle RoutineScheduler::Restart(Component& owner, RoutineHandle handle, Make&& make) {
    // The old frame goes before the new one is made, as with a stop and a start, so the frame
    // pool hands back the same block and never needs one more.
    if (Vacate(owner, handle)) {
        return Refill(handle.slot, make());
    }
    Stop(handle);
    return StartFor(owner, make());
}

template <class Pred> void WaitUntil<Pred>::await_suspend(Routine::Handle h) {
    h.promise().scheduler->WaitCondition(
        h.promise().slot, [](void* p) { return static_cast<bool>((*static_cast<Pred*>(p))()); }, &predicate);
}

} // namespace engine
