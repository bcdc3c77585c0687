#pragma once

#include "app/render/GlApi.h"
#include "app/render/MeshData.h"

#include <glm/vec4.hpp>
#include <vector>

namespace drenchwick::render {

// What one drawn copy of a mesh needs: where it is and how its material looks.
struct MeshInstance {
    glm::vec4 model[4]; // columns of the model matrix
    glm::vec4 color;    // material colour; alpha fades
    glm::vec4 params;   // hit tint 0..1, hit shake 0..1, fade 0..1, phase 0..1
    glm::vec4 extra;    // run bob 0..1
};

// A procedural mesh on the GPU with an instance buffer of its own, drawn in one call for
// all its copies of a frame.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    // Returns the draw calls made: 0 or 1.
    int Draw(const std::vector<MeshInstance>& instances);
    const MeshLook& Look() const { return m_Look; }
    int TriangleCount() const { return m_IndexCount / 3; }

private:
    GLuint m_Vao = 0;
    GLuint m_Vertices = 0;
    GLuint m_Indices = 0;
    GLuint m_Instances = 0;
    GLsizeiptr m_InstanceCapacity = 0; // bytes
    GLsizei m_IndexCount = 0;
    MeshLook m_Look;
};

} // namespace drenchwick::render
