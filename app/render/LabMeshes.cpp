/*
 * Models five pieces of furniture out of simple coloured solids, appended to the mesh behind the
 * MeshBuilder passed in. The functions share no state and do not call each other; the mesh table
 * in MeshLibrary.cpp points at them by name and adds how each one lights. Sizes are picked so that
 * neighbouring parts meet or overlap a little, which leaves no gaps at the joints.
 */
#include "app/render/LabMeshes.h"

#include "app/render/MeshBuilder.h"

namespace drenchwick::render {

using glm::vec3;
using glm::vec4;
using B = MeshBuilder;

namespace {
constexpr vec4 kTile{0.78f, 0.82f, 0.86f, 1.0f};
constexpr vec4 kTileDark{0.62f, 0.67f, 0.72f, 1.0f};
constexpr vec4 kWall{0.36f, 0.42f, 0.52f, 1.0f};
constexpr vec4 kWood{0.55f, 0.35f, 0.18f, 1.0f};
constexpr vec4 kWoodDark{0.4f, 0.25f, 0.12f, 1.0f};
constexpr vec4 kSteel{0.7f, 0.73f, 0.78f, 1.0f};
constexpr vec4 kPorcelain{0.96f, 0.96f, 0.94f, 1.0f};
constexpr vec4 kRim{0.25f, 0.55f, 0.85f, 1.0f};
} // namespace

void LabMeshes::Room(B& b) {
    // A checked floor 24 x 14 in front of a wall, origin at the floor's centre.
    for (int x = -12; x < 12; ++x) {
        for (int z = -10; z < 4; ++z) {
            // The low bit gives a regular pattern for negative cells too: (-12, -10) sums to -22
            // and is dark, its neighbour (-11, -10) to -21 and is light.
            const vec4& c = ((x + z) & 1) ? kTile : kTileDark;
            float x0 = static_cast<float>(x), z0 = static_cast<float>(z);
            b.Quad(vec3(x0, 0.0f, z0), vec3(x0, 0.0f, z0 + 1.0f), vec3(x0 + 1.0f, 0.0f, z0 + 1.0f),
                   vec3(x0 + 1.0f, 0.0f, z0), c);
        }
    }
    // The wall is 0.2 thick around z = 4.1, so its face stands at z = 4, exactly where the last
    // floor row ends.
    b.Box(B::At(vec3(0.0f, 4.0f, 4.1f)), vec3(24.0f, 8.0f, 0.2f), kWall);
    b.Box(B::At(vec3(0.0f, 0.15f, 3.98f)), vec3(24.0f, 0.3f, 0.05f), kWoodDark); // skirting
    for (float x : {-4.5f, 4.5f}) {
        b.Box(B::At(vec3(x, 2.2f, 3.97f)), vec3(1.6f, 1.2f, 0.04f), vec4(0.85f, 0.9f, 0.95f, 1.0f)); // charts
        b.Box(B::At(vec3(x, 2.2f, 3.95f)), vec3(1.2f, 0.08f, 0.02f), vec4(0.85f, 0.2f, 0.15f, 1.0f));
    }
}

void LabMeshes::Shelf(B& b) {
    // 4 wide, two boards at heights 1.2 and 2.3, 0.7 deep.
    for (float x : {-2.0f, 2.0f}) {
        b.Box(B::At(vec3(x, 1.3f, 0.0f)), vec3(0.12f, 2.6f, 0.7f), kWoodDark);
    }
    for (float y : {1.2f, 2.3f}) {
        // Lowering the 0.1 thick board by 0.05 puts its top, not its middle, at y.
        b.Box(B::At(vec3(0.0f, y - 0.05f, 0.0f)), vec3(4.1f, 0.1f, 0.7f), kWood);
    }
    b.Box(B::At(vec3(0.0f, 1.3f, 0.34f)), vec3(4.0f, 2.6f, 0.04f), kWoodDark); // back
}

void LabMeshes::Table(B& b) {
    // A steel bench 4.4 wide, 1.6 deep, its top at 1.0.
    b.Box(B::At(vec3(0.0f, 0.95f, 0.0f)), vec3(4.4f, 0.1f, 1.6f), kSteel);
    for (float x : {-2.05f, 2.05f}) {
        for (float z : {-0.65f, 0.65f}) {
            b.Box(B::At(vec3(x, 0.45f, z)), vec3(0.1f, 0.9f, 0.1f), kWoodDark);
        }
    }
}

void LabMeshes::Plate(B& b) {
    b.Cylinder(glm::mat4(1.0f), 0.3f, 0.45f, 0.05f, 16, kPorcelain);
    b.Torus(B::At(vec3(0.0f, 0.05f, 0.0f)), 0.46f, 0.035f, 16, 4, kRim);
}

void LabMeshes::Lamp(B& b) {
    // A hanging bulb under a short cord; the bulb takes the object's colour and glows.
    b.Cylinder(B::At(vec3(0.0f, 0.35f, 0.0f)), 0.02f, 0.02f, 0.65f, 4, vec4(0.1f, 0.1f, 0.1f, 0.0f));
    // The socket spans 0.25 to 0.37 and so hides the cord's lower end at 0.35 and the bulb's top
    // at 0.31.
    b.Cylinder(B::At(vec3(0.0f, 0.25f, 0.0f)), 0.1f, 0.06f, 0.12f, 8, vec4(0.2f, 0.2f, 0.22f, 0.0f));
    b.Sphere(B::At(vec3(0.0f, 0.15f, 0.0f)), 0.16f, 4, 8, vec4(1.0f));
}

} // namespace drenchwick::render
