/*
 * Keeps one mesh's vertices and indices on the GPU and draws it many times from a list of
 * instances. Upload records the whole attribute layout in the vertex array, so Draw only refills
 * the instance buffer, binds the array and issues one call. Upload, Draw and the destruction of an
 * uploaded mesh need a current GL context.
 */
#include "app/render/GpuMesh.h"

#include <cstddef>

namespace drenchwick::render {

GpuMesh::~GpuMesh() {
    // Upload makes all four names together, so the vertex array stands for the rest.
    if (m_Vao) {
        glDeleteVertexArrays(1, &m_Vao);
        GLuint buffers[3] = {m_Vertices, m_Indices, m_Instances};
        glDeleteBuffers(3, buffers);
    }
}

void GpuMesh::Upload(const MeshData& data) {
    m_Look = data.look;
    m_IndexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vertices);
    glGenBuffers(1, &m_Indices);
    glGenBuffers(1, &m_Instances);
    glBindVertexArray(m_Vao);

    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));

    // The vertex array remembers the index buffer bound while it is bound, so this must come
    // before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    const auto instanceStride = static_cast<GLsizei>(sizeof(MeshInstance));
    // Seven vec4s in MeshInstance's order fill locations 3 to 9: model 3 to 6, color 7 at byte 64,
    // params 8, extra 9. Divisor 1 moves on per copy, not per vertex.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<void*>(static_cast<std::size_t>(i) * sizeof(glm::vec4)));
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
}

int GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || m_IndexCount == 0) {
        return 0;
    }
    auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    // Ten copies take 1120 bytes and reserve 2240, so up to twenty fit before the next
    // reallocation. The buffer keeps its name, so the recorded layout stays valid.
    if (bytes > m_InstanceCapacity) {
        m_InstanceCapacity = bytes * 2; // room to grow, so a rising crowd reallocates rarely
        glBufferData(GL_ARRAY_BUFFER, m_InstanceCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(m_Vao);
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    return 1;
}

} // namespace drenchwick::render
