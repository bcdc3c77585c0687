#include "game/effects/ChainLine.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void ChainLine::LateUpdate() {
    if (!m_Line) {
        return;
    }
    m_Line->SetPositionCount(static_cast<int>(m_Points.size()));
    for (std::size_t i = 0; i < m_Points.size(); ++i) {
        m_Line->SetPosition(static_cast<int>(i), m_Points[i]->Position());
    }
}

} // namespace drenchwick
