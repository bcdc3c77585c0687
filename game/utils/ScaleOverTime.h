#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// On every activation, grows (or shrinks) its object from the scale it was built with to a
// target scale, each axis along its own curve.
class ScaleOverTime : public engine::Component {
public:
    float m_Duration = 1.0f;
    engine::Vec3 m_TargetScale{1.0f};
    engine::AnimationCurve m_XCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve m_YCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve m_ZCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Vec3 OriginalScale{1.0f}; // the local scale on creation

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Animate();
};

} // namespace drenchwick
