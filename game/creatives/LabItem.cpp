/*
 * Moves an item with two frame-by-frame routines, a flight to a target and an endless hover. Both
 * write the transform's position, so TravelTo ends a hover before it starts a flight.
 */
#include "game/creatives/LabItem.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace drenchwick {

engine::AnimationCurve LabItem::DefaultParabola() {
    // The tangents are the slope of 4t(1 - t), which is 4 - 8t: 4 at the start, 0 at the peak and
    // -4 at the end.
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
}

void LabItem::Awake() {
    m_InitialPosition = GetTransform().Position();
}

void LabItem::TravelTo(const engine::Vec3& position, float duration, float parabolaHeight,
                       const engine::AnimationCurve* movementCurve, std::function<void()> onFinished) {
    // The hover is stopped directly and not through StopHover, which would first snap the item
    // back to m_PreHoverPosition.
    if (IsRunning(m_HoverRoutine)) {
        StopRoutine(m_HoverRoutine);
        m_HoverRoutine.Reset();
    }
    StopRoutine(m_TravelRoutine);
    engine::AnimationCurve curve = movementCurve && !movementCurve->Empty()
                                       ? *movementCurve
                                       : engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    m_TravelRoutine =
        StartRoutine(Travel(position, duration, parabolaHeight, std::move(curve), std::move(onFinished)));
}

// The parameters are taken by value because the routine lives on over many frames, when references
// to the caller's arguments could dangle.
engine::Routine LabItem::Travel(engine::Vec3 target, float duration, float parabolaHeight,
                                engine::AnimationCurve movementCurve, std::function<void()> onFinished) {
    const engine::Vec3 start = GetTransform().Position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += Time().DeltaTime();
        const float m = movementCurve.Evaluate(duration > 0.0f ? elapsed / duration : 1.0f);
        // Only the straight part is clamped, so a curve that overshoots cannot carry the item past
        // the target. For a flight from (0, 0, 0) to (2, 0, 0) with height 1.5, m = 0.5 gives (1,
        // 1.5, 0) on the default parabola.
        GetTransform().SetPosition(start + (target - start) * engine::Clamp01(m) +
                                   engine::Vec3(0.0f, 1.0f, 0.0f) * m_ParabolaCurve.Evaluate(m) *
                                       parabolaHeight);
        co_await engine::NextFrame{};
    }
    if (onFinished) {
        onFinished();
    }
}

void LabItem::StartHover() {
    StopRoutine(m_HoverRoutine);
    m_PreHoverPosition = GetTransform().Position();
    m_HoverRoutine = StartRoutine(Hover());
}

// Needs an earlier StartHover, which records the position restored here.
void LabItem::StopHover() {
    StopRoutine(m_HoverRoutine);
    m_HoverRoutine.Reset();
    GetTransform().SetPosition(m_PreHoverPosition);
}

engine::Routine LabItem::Hover() {
    float elapsed = 0.0f;
    while (true) {
        // Each position is worked out from the fixed base, so no error builds up. The sine starts
        // at 0, so the hover begins without a jump, and one full swing takes about 6.28 seconds.
        GetTransform().SetPosition(m_PreHoverPosition +
                                   engine::Vec3(0.0f, std::sin(elapsed) * m_HoverHeight, 0.0f));
        co_await engine::NextFrame{};
        elapsed += Time().DeltaTime();
    }
}

} // namespace drenchwick
