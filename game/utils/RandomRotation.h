#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// A fresh random orientation on every activation, so pooled copies never look alike.
class RandomRotation : public engine::Component {
public:
    engine::Vec3 m_MinRotation{0.0f};   // Euler degrees
    engine::Vec3 m_MaxRotation{360.0f}; // Euler degrees

    void OnEnable() override;
};

} // namespace drenchwick
