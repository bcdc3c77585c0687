#include "engine/scene/HierarchyRevision.h"

#include <atomic>

namespace engine {

namespace {
// One clock for every application in the process: a reader only ever sees it grow.
std::atomic<std::uint64_t> s_Revision{1};
} // namespace

std::uint64_t HierarchyRevision() {
    return s_Revision.load(std::memory_order_relaxed);
}

void ReviseHierarchy() {
    s_Revision.fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine
