#include "game/weapons/ParabolaMaker.h"

#include "engine/scene/GameObject.h"

engine::Vec3 ParabolaMaker::Parabola(const engine::Vec3& start, const engine::Vec3& end, float height,
                                     float t) {
    return engine::Vec3(start.x + (end.x - start.x) * t,
                        4.0f * (height * t - height * t * t) + engine::LerpUnclamped(start.y, end.y, t),
                        start.z + (end.z - start.z) * t);
}

void ParabolaMaker::DoParabola() {
    if (m_Positions.size() < 2 || !m_StartPosition || !m_EndPosition) {
        return;
    }
    engine::Vec3 start = m_StartPosition->LocalPosition();
    engine::Vec3 end = m_EndPosition->LocalPosition();
    const std::size_t n = m_Positions.size();
    // The first pass with new inputs moves the points, the second lets their facing catch up
    // (it trails by one pass); after that a pass would change nothing. Everything is in the
    // parent's space, so the parent moving changes nothing either.
    const bool same = m_SamePasses > 0 && start == m_LastStart && end == m_LastEnd &&
                      m_MaxHeight == m_LastHeight && n == m_LastCount;
    if (same && m_SamePasses >= 2) {
        return;
    }
    m_SamePasses = same ? m_SamePasses + 1 : 1;
    m_LastStart = start;
    m_LastEnd = end;
    m_LastHeight = m_MaxHeight;
    m_LastCount = n;
    for (std::size_t i = 0; i < n; ++i) {
        float t = (1.0f / static_cast<float>(n - 1)) * static_cast<float>(i);
        m_Positions[i]->SetLocalPosition(Parabola(start, end, m_MaxHeight, t));
        if (i < n - 1) {
            // The next point has not moved in this pass yet, so the facing trails by one call.
            m_Positions[i]->LookAt(m_Positions[i + 1]->Position());
        }
    }
    m_Positions[n - 1]->SetRotation(m_Positions[n - 2]->Rotation());
}
