#include "engine/core/FramePool.h"

#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClassCount = 64; // blocks up to 4 KiB are recycled

struct FreeLists {
    std::vector<void*> lists[kClassCount];
    ~FreeLists() {
        for (auto& list : lists) {
            for (void* block : list) {
                ::operator delete(block);
            }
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

} // namespace

void* FramePool::Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClassCount) {
        return ::operator new(size);
    }
    auto& list = Lists().lists[c - 1];
    if (!list.empty()) {
        void* block = list.back();
        list.pop_back();
        return block;
    }
    return ::operator new(c* kClassSize);
}

void FramePool::Free(void* block, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClassCount) {
        ::operator delete(block);
        return;
    }
    Lists().lists[c - 1].push_back(block);
}

} // namespace engine
