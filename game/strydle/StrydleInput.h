#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class StrydleMovement;

// Touch and mouse steering: the point where the finger went down is the anchor, and the
// direction from it to the finger asks for full speed that way.
class StrydleInput : public engine::Component {
public:
    float m_TapThreshold = 0.0f; // designer-set: seconds held before a drag steers
    float TimeTapDown = 0.0f;
    engine::Vec2 LastTouchPosition{0.0f};
    StrydleMovement* Movement = nullptr;

    void Start() override;
    void Update() override;
};

} // namespace drenchwick
