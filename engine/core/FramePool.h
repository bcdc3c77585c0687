#pragma once

#include <cstddef>

namespace engine {

// Recycles small blocks by size class, so timed routines started for every hit or spawn
// do not reach the heap once warm. Single-threaded, like the rest of the engine.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
    // Room for `count` more blocks of `size` to be in use at once, made by ReservePlanned. Plans
    // add up (kinds sharing a size class each get their own room) until ForgetPlans.
    static void Plan(std::size_t size, std::size_t count);
    // Each planned class gets as many blocks as it had when first planned, plus its plans: what
    // runs beside the planned kinds has had its room made by then.
    static void ReservePlanned();
    static void ForgetPlans(); // what was planned for is gone (a scene load); the blocks stay
    static std::size_t FreeCount(std::size_t size); // blocks of its class waiting, for tests
};

} // namespace engine
