#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace drenchwick::render {

// One corner of a procedural mesh. The colour's alpha says how much the material colour
// multiplies it: 1 for parts that take the object's colour, 0 for fixed details (a helmet).
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

// How a mesh moves and lights in the shader; the same for all its instances.
struct MeshLook {
    float emissive = 0.0f;      // 0 lit .. 1 glows at its own colour (flames)
    float flicker = 0.0f;       // flame sway and stretch
    float spin = 0.0f;          // turns per second about its up axis (pickups)
    float hover = 0.0f;         // bob height of floating things
    float alpha = 1.0f;         // see-through by nature (bubbles, water)
    float shadowRadius = 0.0f;  // a soft blob on the ground under it; 0 for flat things
    bool groundPattern = false; // tiles drawn across it, so movement shows on open ground
    float glow = 0.0f;          // fire: a light on the ground and a halo, rising sparks and smoke
    float rim = 0.0f;           // a hot bright edge where the surface turns away from the eye
    float pulse = 0.0f;         // how far its size swells and shrinks, as a share of it
};

// Triangles in model space: origin on the ground at the object's centre, +y up, +z forward.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    MeshLook look;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

} // namespace drenchwick::render
