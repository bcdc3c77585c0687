#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// A polyline a front end draws as a ribbon (aim lines, hose streams).
class LineRenderer : public Component {
public:
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    void ReservePositions(int count) { m_Positions.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    void SetPositionCount(int count); // keeps the first positions, new ones start at the origin
    void SetPosition(int index, const Vec3& position);
    void SetPositions(const Vec3* positions, int count);
    void SetPositions(const std::vector<Vec3>& positions);
    // The whole line in one call, point i from positionOf(i): no per-point range check.
    template <class F> void SetPositionsWith(int count, F&& positionOf) {
        SetPositionCount(count);
        for (std::size_t i = 0; i < m_Positions.size(); ++i) {
            m_Positions[i] = positionOf(i);
        }
    }
    Vec3 GetPosition(int index) const; // the origin, with a log line, when out of range
    const std::vector<Vec3>& Positions() const { return m_Positions; }

    float StartWidth() const { return m_StartWidth; }
    float EndWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end);
    const glm::vec4& Color() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    bool UseWorldSpace() const { return m_WorldSpace; } // false: positions are in the object's local space
    void SetUseWorldSpace(bool world) { m_WorldSpace = world; }

private:
    bool InRange(int index, const char* operation) const;

    std::vector<Vec3> m_Positions;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    glm::vec4 m_Color{1.0f};
    bool m_WorldSpace = true;
};

} // namespace engine
