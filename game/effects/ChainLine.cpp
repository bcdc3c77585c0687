#include "game/effects/ChainLine.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

namespace {
// Each point's place from its parent's matrix: the line needs no point's whole matrix.
engine::Vec3 WorldPositionOf(const engine::Transform& point) {
    const engine::Transform* parent = point.Parent();
    return parent ? parent->ChildPosition(point.LocalPosition()) : point.Position();
}
} // namespace

void ChainLine::LateUpdate() {
    if (!m_Line) {
        return;
    }
    m_Line->SetPositionsWith(static_cast<int>(m_Points.size()),
                             [this](std::size_t i) { return WorldPositionOf(*m_Points[i]); });
}

} // namespace drenchwick
