#include "game/effects/ChainLine.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

namespace {
// Where a point is in the world, worked out as its own world matrix would (the same
// operations in the same order) but without the rest of that matrix: the line only needs
// the position, and the points all read one parent's matrix, worked out once.
engine::Vec3 WorldPositionOf(const engine::Transform& point) {
    const engine::Transform* parent = point.Parent();
    if (!parent) {
        return point.Position();
    }
    const glm::mat4& p = parent->LocalToWorld();
    const glm::vec3 at = point.LocalPosition() + engine::Vec3(0.0f);
    return engine::Vec3(p[0] * at.x + p[1] * at.y + p[2] * at.z + p[3]);
}
} // namespace

void ChainLine::LateUpdate() {
    if (!m_Line) {
        return;
    }
    m_Line->SetPositionCount(static_cast<int>(m_Points.size()));
    for (std::size_t i = 0; i < m_Points.size(); ++i) {
        m_Line->SetPosition(static_cast<int>(i), WorldPositionOf(*m_Points[i]));
    }
}

} // namespace drenchwick
