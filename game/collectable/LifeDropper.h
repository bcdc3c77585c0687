#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// On every enemy: may drop a life pickup where it was put out. (The pickups come with the drops.)
class LifeDropper : public engine::Component {
public:
    float m_ChanceToDrop = 0.05f; // designer-set

    void TryToDropLife();
};

} // namespace drenchwick
