#pragma once

#include <cstdint>

namespace engine {

// Grows whenever any object gains a component or a parent, so a reader of what hangs under
// an object may keep its answer until it does. Removals leave it: they only take away.
std::uint64_t HierarchyRevision();
void ReviseHierarchy(); // by every path that adds a component or sets a parent

} // namespace engine
