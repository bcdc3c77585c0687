#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class Transform;
}

namespace drenchwick {

// Glides its object to a pose: the move from the menu's view of the scene to the game's.
class CameraPositionBlend : public engine::Component {
public:
    using Finished = std::function<void()>;

    // The target's world pose is read once, at the call. A null curve eases in and out.
    void BlendToPosition(const engine::Transform& target, float blendDuration,
                         const engine::AnimationCurve* blendCurve, Finished onFinished = nullptr);
    void BlendToPosition(const engine::Vec3& target, float blendDuration,
                         const engine::AnimationCurve* blendCurve, Finished onFinished = nullptr);
    void BlendToRotation(const engine::Transform& target, float blendDuration,
                         const engine::AnimationCurve* blendCurve, Finished onFinished = nullptr);
    void BlendToRotation(const engine::Quat& target, float blendDuration,
                         const engine::AnimationCurve* blendCurve, Finished onFinished = nullptr);

private:
    using Apply = std::function<void(float)>; // sets the pose at a blend factor in [0, 1]
    engine::Routine Blend(float duration, engine::AnimationCurve curve, Apply apply, Finished onFinished);
    static engine::AnimationCurve CurveOrDefault(const engine::AnimationCurve* curve);
};

} // namespace drenchwick
