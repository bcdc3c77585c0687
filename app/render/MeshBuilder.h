#pragma once

#include "app/render/MeshData.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <initializer_list>

namespace drenchwick::render {

// Appends flat-shaded low-poly shapes to a mesh. Every shape is placed by a matrix, so a
// model is a list of parts: At(position, euler degrees, scale) makes one.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : m_Mesh(&mesh) {}

    static glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                        const glm::vec3& scale = glm::vec3(1.0f));

    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec4& color);
    // A box of `size` centred on the matrix's origin.
    void Box(const glm::mat4& at, const glm::vec3& size, const glm::vec4& color);
    // A surface of revolution about +y through profile points (radius, height), bottom first;
    // ends with a radius are closed.
    void Lathe(const glm::mat4& at, std::initializer_list<glm::vec2> profile, int segments,
               const glm::vec4& color);
    void Cylinder(const glm::mat4& at, float radiusBottom, float radiusTop, float height, int segments,
                  const glm::vec4& color);
    void Sphere(const glm::mat4& at, float radius, int rings, int segments, const glm::vec4& color);
    void Torus(const glm::mat4& at, float majorRadius, float minorRadius, int segments, int sides,
               const glm::vec4& color);
    // A flat outline in the xy plane (star-shaped about the origin) given `depth` along z.
    void Extrude(const glm::mat4& at, std::initializer_list<glm::vec2> outline, float depth,
                 const glm::vec4& color);
    // A flat disc on the plane y = 0 of the matrix, facing up; `jag` roughens its rim.
    void Disc(const glm::mat4& at, float radius, int segments, const glm::vec4& color, float jag = 0.0f);

    // Shapes added until ClearGradient() get darker below and brighter above: colour times
    // `low` at height y0 rising to `high` at y1 (model space). Flames glow hotter at their tips.
    void SetGradient(float y0, float y1, float low, float high);
    void ClearGradient() { m_Gradient = false; }

private:
    void Lathe(const glm::mat4& at, const glm::vec2* profile, int count, int segments,
               const glm::vec4& color);
    void Extrude(const glm::mat4& at, const glm::vec2* outline, int count, float depth,
                 const glm::vec4& color);

    glm::vec4 Shade(const glm::vec4& color, const glm::vec3& position) const;

    MeshData* m_Mesh;
    bool m_Gradient = false;
    float m_Y0 = 0.0f, m_Y1 = 1.0f, m_Low = 1.0f, m_High = 1.0f;
};

} // namespace drenchwick::render
