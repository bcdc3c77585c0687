#include "engine/core/FramePool.h"

#include <algorithm>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClassCount = 64; // blocks up to 4 KiB are recycled
constexpr std::size_t kSlabBytes = 8192;

struct FreeLists {
    std::vector<void*> lists[kClassCount];
    std::size_t carved[kClassCount] = {}; // blocks made of each class: its list has room for all
    std::size_t planned[kClassCount] = {}; // blocks asked for by the plans
    std::size_t base[kClassCount] = {};    // blocks made of each class before its first plan
    bool baseKnown[kClassCount] = {};
    std::vector<void*> slabs;             // the blocks are carved out of these and live as long as the pool
    ~FreeLists() {
        for (void* slab : slabs) {
            ::operator delete(slab);
        }
    }
};

FreeLists& Lists() {
    static FreeLists s_Lists;
    return s_Lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize;
}

// Carves `count` blocks of class `c` (one-based) out of one new slab onto its free list.
void Carve(std::size_t c, std::size_t count) {
    FreeLists& all = Lists();
    const std::size_t block = c * kClassSize;
    auto* slab = static_cast<char*>(::operator new(block * count));
    all.slabs.push_back(slab);
    all.carved[c - 1] += count;
    auto& list = all.lists[c - 1];
    list.reserve(all.carved[c - 1]);
    for (std::size_t i = count; i > 0; --i) {
        list.push_back(slab + (i - 1) * block);
    }
}

} // namespace

void* FramePool::Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClassCount) {
        return ::operator new(size);
    }
    auto& list = Lists().lists[c - 1];
    if (list.empty()) {
        // A slab of blocks at a time: a field that grows by one routine more reaches the heap
        // once for many of them, and the free list has room for all of them from the start.
        Carve(c, std::max<std::size_t>(4, kSlabBytes / (c * kClassSize)));
    }
    void* block = list.back();
    list.pop_back();
    return block;
}

void FramePool::Free(void* block, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClassCount) {
        ::operator delete(block);
        return;
    }
    Lists().lists[c - 1].push_back(block);
}

void FramePool::Plan(std::size_t size, std::size_t count) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClassCount) {
        return;
    }
    FreeLists& all = Lists();
    if (!all.baseKnown[c - 1]) {
        all.baseKnown[c - 1] = true;
        all.base[c - 1] = all.carved[c - 1];
    }
    all.planned[c - 1] += count;
}

void FramePool::ReservePlanned() {
    FreeLists& all = Lists();
    for (std::size_t c = 1; c <= kClassCount; ++c) {
        const std::size_t want = all.base[c - 1] + all.planned[c - 1];
        if (want > all.carved[c - 1]) {
            Carve(c, want - all.carved[c - 1]);
        }
    }
}

std::size_t FramePool::FreeCount(std::size_t size) {
    std::size_t c = ClassOf(size);
    return c == 0 || c > kClassCount ? 0 : Lists().lists[c - 1].size();
}

void FramePool::ForgetPlans() {
    for (std::size_t& p : Lists().planned) {
        p = 0;
    }
}

} // namespace engine
