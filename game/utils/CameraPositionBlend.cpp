/*
 * Eases the object's transform from the pose it has at the call to a target pose, one step a
 * frame. The overloads that take a transform read its pose and pass it to those that take a value,
 * which capture the start and hand a small setter to one shared routine. Position and rotation run
 * as separate routines, so a full glide takes a call of each.
 */
#include "game/utils/CameraPositionBlend.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Transform.h"

namespace drenchwick {

engine::AnimationCurve CameraPositionBlend::CurveOrDefault(const engine::AnimationCurve* curve) {
    // Flat at both ends: 3t² − 2t³.
    return curve && !curve->Empty() ? *curve : engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

void CameraPositionBlend::BlendToPosition(const engine::Transform& target, float blendDuration,
                                          const engine::AnimationCurve* blendCurve, Finished onFinished) {
    BlendToPosition(target.Position(), blendDuration, blendCurve, std::move(onFinished));
}

void CameraPositionBlend::BlendToPosition(const engine::Vec3& target, float blendDuration,
                                          const engine::AnimationCurve* blendCurve, Finished onFinished) {
    engine::Transform* t = &GetTransform();
    engine::Vec3 from = t->Position();
    StartRoutine(Blend(
        blendDuration, CurveOrDefault(blendCurve),
        [t, from, target](float f) { t->SetPosition(from + (target - from) * f); }, std::move(onFinished)));
}

void CameraPositionBlend::BlendToRotation(const engine::Transform& target, float blendDuration,
                                          const engine::AnimationCurve* blendCurve, Finished onFinished) {
    BlendToRotation(target.Rotation(), blendDuration, blendCurve, std::move(onFinished));
}

void CameraPositionBlend::BlendToRotation(const engine::Quat& target, float blendDuration,
                                          const engine::AnimationCurve* blendCurve, Finished onFinished) {
    engine::Transform* t = &GetTransform();
    engine::Quat from = t->Rotation();
    StartRoutine(Blend(
        blendDuration, CurveOrDefault(blendCurve),
        [t, from, target](float f) { t->SetRotation(engine::Nlerp(from, target, f)); },
        std::move(onFinished)));
}

// The curve and both functions are taken by value, so the routine keeps its own copies after the
// caller has returned.
engine::Routine CameraPositionBlend::Blend(float duration, engine::AnimationCurve curve, Apply apply,
                                           Finished onFinished) {
    float counter = 0.0f;
    while (true) {
        if (counter >= duration) {
            if (onFinished) {
                onFinished();
            }
            co_return;
        }
        counter += Time().DeltaTime();
        // With a duration of 0.5 and frames of 0.2, the curve is read at 0.4, 0.8 and 1.2. The
        // clamp holds the factor at 1 even if the curve overshoots, and the finish is called a
        // frame after the last step.
        apply(engine::Clamp01(curve.Evaluate(counter / duration)));
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
