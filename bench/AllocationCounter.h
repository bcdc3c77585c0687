#pragma once

#include <cstdint>

// Counts the heap allocations of the benchmark process (global operator new), so a
// benchmark can report how many one step of the engine makes.
class AllocationCounter {
public:
    static std::uint64_t Count();
};
