/*
 * Awake records the built scale, and each activation starts a coroutine that blends from it to the
 * target frame by frame.
 */
#include "game/utils/ScaleOverTime.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void ScaleOverTime::Awake() {
    OriginalScale = GetTransform().LocalScale();
}

void ScaleOverTime::OnEnable() {
    StartRoutine(Animate());
}

engine::Routine ScaleOverTime::Animate() {
    float counter = 0.0f;
    while (counter < m_Duration) {
        counter += Time().DeltaTime();
        // The last step can pass 1: a counter of 0.98 plus a 0.05 frame gives 1.03 for a duration
        // of 1.
        float t = counter / m_Duration;
        // Not clamped: a curve may overshoot for a bounce.
        GetTransform().SetLocalScale(OriginalScale +
                                     (m_TargetScale - OriginalScale) * engine::Vec3(m_XCurve.Evaluate(t),
                                                                                    m_YCurve.Evaluate(t),
                                                                                    m_ZCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target; a zero duration skips the loop and comes straight here.
    GetTransform().SetLocalScale(m_TargetScale);
}

} // namespace drenchwick
