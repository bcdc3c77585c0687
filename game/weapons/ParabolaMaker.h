#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <vector>

// Lays a chain of transforms along an arc between a start and an end point; all of them
// share one parent and are placed in its local space.
class ParabolaMaker : public engine::Component {
public:
    engine::Transform* m_StartPosition = nullptr;
    engine::Transform* m_EndPosition = nullptr;
    std::vector<engine::Transform*> m_Positions; // the points of the stream
    float m_MaxHeight = 1.0f;                    // peak above the straight line

    void DoParabola(); // does nothing when nothing changed since the two passes before
    static engine::Vec3 Parabola(const engine::Vec3& start, const engine::Vec3& end, float height, float t);

private:
    engine::Vec3 m_LastStart{0.0f};
    engine::Vec3 m_LastEnd{0.0f};
    float m_LastHeight = 0.0f;
    std::size_t m_LastCount = 0;
    int m_SamePasses = 0; // passes in a row with the inputs above
};
