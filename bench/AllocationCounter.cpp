/*
 * Replaces the global new and delete operators so that each new adds one to a shared counter
 * before it goes to malloc or aligned_alloc. Reading Count before and after some work and
 * subtracting gives the work's allocations. With tracing on, each one also prints its call stack.
 */
#include "AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>

namespace {
std::uint64_t g_Allocations = 0; // the engine is single-threaded, as are the benchmarks
bool g_Tracing = false;
bool g_InTrace = false; // the stack walk may allocate itself the first time

void TraceStack(std::size_t size) {
    if (!g_Tracing || g_InTrace) {
        return;
    }
    // If the stack walk itself uses new, that nested allocation is counted but not traced, which
    // stops endless recursion.
    g_InTrace = true;
    void* frames[48];
    const int n = backtrace(frames, 48);
    std::fprintf(stderr, "ALLOC %zu\n", size);
    // Frame 0 is TraceStack itself. Frames that dladdr cannot place in a module are left out.
    for (int i = 1; i < n; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) && info.dli_fname) {
            // A return address, one byte back so it falls inside the call's line.
            const auto offset = static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                           static_cast<char*>(info.dli_fbase) - 1);
            std::fprintf(stderr, "  %s 0x%lx\n", info.dli_fname, offset);
        }
    }
    g_InTrace = false;
}

void* Allocate(std::size_t size) {
    ++g_Allocations;
    TraceStack(size);
    // new must give a non-null pointer even for zero bytes, while malloc(0) may return null and
    // would look like a failure.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_Allocations;
    TraceStack(size);
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc was specified to
    // need: 100 bytes at alignment 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_Allocations;
    TraceStack(size);
    // The nothrow form reports failure by returning null instead of throwing.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_Allocations;
    TraceStack(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the aligned forms need nothing
// special.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

void AllocationCounter::TraceStacks(bool on) {
    g_Tracing = on;
}

std::uint64_t AllocationCounter::Count() {
    return g_Allocations;
}
