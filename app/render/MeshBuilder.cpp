/*
 * Turns placed shapes into triangles with one normal each. Boxes, turned shapes, outlines and
 * discs transform their points by the given matrix first and then go through Quad or Triangle;
 * Triangle alone writes vertices and indices, so the winding of the points decides both the normal
 * and the side that faces out. Cylinder and Sphere only make a profile and leave the rest to
 * Lathe. The gradient is state of the builder and colours whatever is added while it is on.
 */
#include "app/render/MeshBuilder.h"

#include "engine/math/MathUtil.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace drenchwick::render {

namespace {
glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}
} // namespace

glm::mat4 MeshBuilder::At(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    // Read from right to left: a point is scaled, then turned, then moved, so the scale follows
    // the part's own axes and leaves the position alone.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::Euler(eulerDegrees));
    return glm::scale(m, scale);
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec4& color) {
    // With the points counter-clockwise seen from outside, this product points outward. Its length
    // is twice the area, so a triangle of almost no area is dropped before the division.
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    if (length < 1e-9f) {
        return; // degenerate: the tip of a cone
    }
    n /= length;
    // Corners are not shared between triangles, since each needs its own flat normal. Indices have
    // 16 bits, so one mesh has room for 65536 corners.
    auto base = static_cast<std::uint16_t>(m_Mesh->vertices.size());
    m_Mesh->vertices.push_back({a, n, Shade(color, a)});
    m_Mesh->vertices.push_back({b, n, Shade(color, b)});
    m_Mesh->vertices.push_back({c, n, Shade(color, c)});
    m_Mesh->indices.push_back(base);
    m_Mesh->indices.push_back(static_cast<std::uint16_t>(base + 1));
    m_Mesh->indices.push_back(static_cast<std::uint16_t>(base + 2));
}

void MeshBuilder::SetGradient(float y0, float y1, float low, float high) {
    m_Gradient = true;
    m_Y0 = y0;
    // Shade divides by this range, so an empty or reversed one becomes a step 0.001 high.
    m_Y1 = y1 > y0 ? y1 : y0 + 1e-3f;
    m_Low = low;
    m_High = high;
}

glm::vec4 MeshBuilder::Shade(const glm::vec4& color, const glm::vec3& position) const {
    if (!m_Gradient) {
        return color;
    }
    // Heights outside the range take the end values. With heights 0 to 2 and factors 0.5 to 1.5, a
    // corner at y = 0.5 gives t = 0.25 and a factor of 0.75. Alpha is left alone, because it is
    // the share of material colour and not a brightness.
    float t = engine::Clamp01((position.y - m_Y0) / (m_Y1 - m_Y0));
    return glm::vec4(glm::vec3(color) * (m_Low + (m_High - m_Low) * t), color.w);
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& color) {
    // Where two corners coincide, as at the pole of a sphere, one half has no area and Triangle
    // drops it.
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void MeshBuilder::Box(const glm::mat4& at, const glm::vec3& size, const glm::vec4& color) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 p[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the positive x, y and z side: corner 5 is +x, -y, +z.
        p[i] = Apply(at, glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Counter-clockwise seen from outside.
    Quad(p[0], p[4], p[6], p[2], color); // -x
    Quad(p[1], p[3], p[7], p[5], color); // +x
    Quad(p[0], p[1], p[5], p[4], color); // -y
    Quad(p[2], p[6], p[7], p[3], color); // +y
    Quad(p[0], p[2], p[3], p[1], color); // -z
    Quad(p[4], p[5], p[7], p[6], color); // +z
}

void MeshBuilder::Lathe(const glm::mat4& at, std::initializer_list<glm::vec2> profile, int segments,
                        const glm::vec4& color) {
    Lathe(at, profile.begin(), static_cast<int>(profile.size()), segments, color);
}

void MeshBuilder::Lathe(const glm::mat4& at, const glm::vec2* profile, int count, int segments,
                        const glm::vec4& color) {
    if (count < 2 || segments < 3) {
        return;
    }
    auto ring = [&](int k, int s) {
        // The modulo brings the last step back to the very same angle as the first, so the seam
        // closes without a crack. Angle 0 looks along +z and grows towards +x.
        float angle = 2.0f * engine::kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        glm::vec2 rp = profile[k];
        return Apply(at, glm::vec3(std::sin(angle) * rp.x, rp.y, std::cos(angle) * rp.x));
    };
    for (int k = 0; k + 1 < count; ++k) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = ring(k, s), b = ring(k, s + 1), c = ring(k + 1, s + 1), d = ring(k + 1, s);
            Quad(a, b, c, d, color);
        }
    }
    glm::vec3 bottom = Apply(at, glm::vec3(0.0f, profile[0].y, 0.0f));
    glm::vec3 top = Apply(at, glm::vec3(0.0f, profile[count - 1].y, 0.0f));
    for (int s = 0; s < segments; ++s) {
        // A zero radius already ends in a point and needs no cap. The bottom lists its rim
        // backwards so that it faces down.
        if (profile[0].x > 0.0f) {
            Triangle(bottom, ring(0, s + 1), ring(0, s), color);
        }
        if (profile[count - 1].x > 0.0f) {
            Triangle(top, ring(count - 1, s), ring(count - 1, s + 1), color);
        }
    }
}

void MeshBuilder::Cylinder(const glm::mat4& at, float radiusBottom, float radiusTop, float height,
                           int segments, const glm::vec4& color) {
    Lathe(at, {glm::vec2(radiusBottom, 0.0f), glm::vec2(radiusTop, height)}, segments, color);
}

void MeshBuilder::Sphere(const glm::mat4& at, float radius, int rings, int segments, const glm::vec4& color) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -0.5f * engine::kPi + engine::kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    // The cosine of a rounded quarter turn is not exactly 0, and a tiny positive radius would make
    // Lathe add a cap of slivers.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Lathe(at, profile.data(), static_cast<int>(profile.size()), segments, color);
}

void MeshBuilder::Torus(const glm::mat4& at, float majorRadius, float minorRadius, int segments, int sides,
                        const glm::vec4& color) {
    auto point = [&](int s, int t) {
        float u = 2.0f * engine::kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        float v = 2.0f * engine::kPi * static_cast<float>(t % sides) / static_cast<float>(sides);
        float r = majorRadius + std::cos(v) * minorRadius;
        return Apply(at, glm::vec3(std::sin(u) * r, std::sin(v) * minorRadius, std::cos(u) * r));
    };
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            Quad(point(s, t), point(s + 1, t), point(s + 1, t + 1), point(s, t + 1), color);
        }
    }
}

void MeshBuilder::Extrude(const glm::mat4& at, std::initializer_list<glm::vec2> outline, float depth,
                          const glm::vec4& color) {
    Extrude(at, outline.begin(), static_cast<int>(outline.size()), depth, color);
}

void MeshBuilder::Extrude(const glm::mat4& at, const glm::vec2* outline, int count, float depth,
                          const glm::vec4& color) {
    float h = depth * 0.5f;
    glm::vec3 front = Apply(at, glm::vec3(0.0f, 0.0f, h));
    glm::vec3 back = Apply(at, glm::vec3(0.0f, 0.0f, -h));
    for (int i = 0; i < count; ++i) {
        // The last point joins the first, so callers do not repeat it. The outline has to run
        // counter-clockwise seen from +z for the faces to turn outward.
        glm::vec2 p = outline[i], q = outline[(i + 1) % count];
        glm::vec3 pf = Apply(at, glm::vec3(p, h)), qf = Apply(at, glm::vec3(q, h));
        glm::vec3 pb = Apply(at, glm::vec3(p, -h)), qb = Apply(at, glm::vec3(q, -h));
        Triangle(front, pf, qf, color);
        Triangle(back, qb, pb, color);
        Quad(pf, pb, qb, qf, color);
    }
}

void MeshBuilder::Disc(const glm::mat4& at, float radius, int segments, const glm::vec4& color, float jag) {
    glm::vec3 centre = Apply(at, glm::vec3(0.0f));
    auto rim = [&](int s) {
        float a = 2.0f * engine::kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        // Odd rim points are pulled in: radius 0.55 with jag 0.25 alternates between 0.55 and
        // 0.4125. An even segment count keeps the alternation across the seam.
        float r = radius * (1.0f - jag * ((s % segments) % 2 == 0 ? 0.0f : 1.0f));
        return Apply(at, glm::vec3(std::sin(a) * r, 0.0f, std::cos(a) * r));
    };
    for (int s = 0; s < segments; ++s) {
        Triangle(centre, rim(s), rim(s + 1), color);
    }
}

} // namespace drenchwick::render
