/*
 * Moves the transform directly, without physics, and stops a running slide before starting
 * another, so two never write the position together.
 */
#include "game/creatives/FakeKnockback.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Transform.h"

namespace drenchwick {

void FakeKnockback::Update() {
    if (Input().GetKeyDown(m_KeyToPress)) {
        StopRoutine(m_SlideRoutine);
        m_SlideRoutine = StartRoutine(Slide());
    }
}

engine::Routine FakeKnockback::Slide() {
    engine::Transform& t = GetTransform();
    const engine::Vec3 start = t.Position();
    engine::Vec3 back = t.Forward() * m_KnockbackForce;
    back.y = 0.0f;
    const engine::Vec3 end = start - back;
    float elapsed = 0.0f;
    while (elapsed < c_SlideTime) {
        elapsed += Time().DeltaTime();
        // The clamp makes the slide end exactly at `end`: with frames of 0.06 seconds the
        // fractions are 0.6 and then 1, not 1.2.
        t.SetPosition(start + (end - start) * engine::Clamp01(elapsed / c_SlideTime));
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
