#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// Keeps its object at another's place plus an offset, each physics step, without taking
// its rotation. It can leave its parent first, so it moves in the world on its own.
class FollowObject : public engine::Component {
public:
    engine::Transform* m_FollowTarget = nullptr;
    engine::Vec3 m_Offset{0.0f};
    bool m_SetParentToRoot = false;  // leave the parent before the first frame
    bool m_SetParentDelayed = false; // one frame later instead of at once

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine SetParentToRoot();
};

} // namespace drenchwick
