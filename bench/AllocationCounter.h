#pragma once

#include <cstdint>

// Counts the heap allocations of the benchmark process (global operator new), so a
// benchmark can report how many one step of the engine makes.
class AllocationCounter {
public:
    static std::uint64_t Count();
    // While on, each counted allocation prints its size and call stack to stderr as
    // "ALLOC size" then "  module 0xoffset" lines (give those to addr2line -e module).
    static void TraceStacks(bool on);
};
