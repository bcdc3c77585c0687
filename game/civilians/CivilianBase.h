#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace drenchwick {

// A person waiting in a burning building.
class CivilianBase : public engine::Component {
public:
    engine::Animator* m_Animator = nullptr; // designer-set

    void Happy();
};

} // namespace drenchwick
