#pragma once

namespace drenchwick::render {

// What the last frame cost, for the benchmark and the debug line.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int triangles = 0;
};

} // namespace drenchwick::render
