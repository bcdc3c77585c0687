#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t s_Allocations = 0;
}

std::uint64_t AllocationCounter::Count() {
    return s_Allocations;
}

void* operator new(std::size_t size) {
    ++s_Allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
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

// The non-throwing forms too (temporary buffers use them), so every block is freed the way it was made.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++s_Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
