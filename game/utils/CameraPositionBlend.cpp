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
    StartRoutine(BlendPosition(target, blendDuration, CurveOrDefault(blendCurve), std::move(onFinished)));
}

void CameraPositionBlend::BlendToRotation(const engine::Transform& target, float blendDuration,
                                          const engine::AnimationCurve* blendCurve, Finished onFinished) {
    BlendToRotation(target.Rotation(), blendDuration, blendCurve, std::move(onFinished));
}

void CameraPositionBlend::BlendToRotation(const engine::Quat& target, float blendDuration,
                                          const engine::AnimationCurve* blendCurve, Finished onFinished) {
    StartRoutine(BlendRotation(target, blendDuration, CurveOrDefault(blendCurve), std::move(onFinished)));
}

engine::Routine CameraPositionBlend::BlendPosition(engine::Vec3 target, float duration, engine::AnimationCurve curve,
                                                   Finished onFinished) {
    engine::Vec3 from = GetTransform().Position();
    float counter = 0.0f;
    while (true) {
        if (counter >= duration) {
            if (onFinished) {
                onFinished();
            }
            co_return;
        }
        counter += Time().DeltaTime();
        float t = engine::Clamp01(curve.Evaluate(counter / duration));
        GetTransform().SetPosition(from + (target - from) * t);
        co_await engine::NextFrame{};
    }
}

engine::Routine CameraPositionBlend::BlendRotation(engine::Quat target, float duration, engine::AnimationCurve curve,
                                                   Finished onFinished) {
    engine::Quat from = GetTransform().Rotation();
    float counter = 0.0f;
    while (true) {
        if (counter >= duration) {
            if (onFinished) {
                onFinished();
            }
            co_return;
        }
        counter += Time().DeltaTime();
        GetTransform().SetRotation(engine::Nlerp(from, target, curve.Evaluate(counter / duration)));
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
