#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class FrameTime;

// Calls of a component's own operation after some seconds of scene time. A call whose
// component has been destroyed in the meantime is skipped.
class DelayedCalls {
public:
    using Thunk = void (*)(Component*, const unsigned char*);

    explicit DelayedCalls(const FrameTime& time) : m_Time(time) {}

    void Schedule(Component* target, Thunk thunk, const void* method, std::size_t size, float seconds);
    void Cancel(const Component* target);
    bool HasPending(const Component* target) const;
    void RunDue(); // in due order; calls scheduled in this frame wait for a later one
    void Reserve(std::size_t more) { m_Calls.reserve(m_Calls.size() + more); } // pending beside those now

private:
    struct Call {
        Handle<Component> target;
        const Component* identity = nullptr;
        Thunk thunk = nullptr;
        alignas(16) unsigned char method[16] = {};
        double dueTime = 0.0;
        std::uint64_t frame = 0;
        std::uint64_t order = 0;
        bool cancelled = false;
    };

    const FrameTime& m_Time;
    std::vector<Call> m_Calls; // ascending by due time, then by order of scheduling
    std::uint64_t m_NextOrder = 0;
    int m_Depth = 0;
};

} // namespace engine
