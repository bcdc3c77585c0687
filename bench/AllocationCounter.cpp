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
