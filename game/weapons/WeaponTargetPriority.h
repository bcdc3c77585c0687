#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// An enemy's importance as a target: larger means more important.
class WeaponTargetPriority : public engine::Component {
public:
    int m_Priority = 1; // designer-set

    int Priority() const { return m_Priority; }
};

} // namespace drenchwick
