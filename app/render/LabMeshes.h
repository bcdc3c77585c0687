#pragma once

namespace drenchwick::render {

class MeshBuilder;

// The merge laboratory's furniture: a room corner, a two-tier shelf, a table, a plate and a lamp.
struct LabMeshes {
    static void Room(MeshBuilder& b);
    static void Shelf(MeshBuilder& b);
    static void Table(MeshBuilder& b);
    static void Plate(MeshBuilder& b);
    static void Lamp(MeshBuilder& b);
};

} // namespace drenchwick::render
