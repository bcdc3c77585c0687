#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class LineRenderer;
}

namespace drenchwick {

// Draws a line through a chain of transforms (a water stream's points), after each frame.
class ChainLine : public engine::Component {
public:
    std::vector<engine::Transform*> m_Points; // designer-set
    engine::LineRenderer* m_Line = nullptr;   // designer-set

    void LateUpdate() override;
};

} // namespace drenchwick
