#pragma once

#include <cstddef>

namespace engine {

// Recycles small blocks by size class, so timed routines started for every hit or spawn
// do not reach the heap once warm. Single-threaded, like the rest of the engine.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

} // namespace engine
