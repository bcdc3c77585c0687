#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <functional>

namespace drenchwick {

// One clickable item of the laboratory: it flies on an arc between its shelf place and a
// plate, and hovers once it is part of a shown result.
class LabItem : public engine::Component {
public:
    float m_HoverHeight = 0.15f;
    // The height profile of a flight: 0 at both ends, 1 at the peak.
    engine::AnimationCurve m_ParabolaCurve = DefaultParabola();
    engine::Vec3 m_InitialPosition{0.0f};
    engine::Vec3 m_PreHoverPosition{0.0f};

    static engine::AnimationCurve DefaultParabola(); // 4t(1 - t)

    const engine::Vec3& InitialPosition() const { return m_InitialPosition; }

    // Flies from where it is now to `position`. `movementCurve` shapes the progress (linear
    // when null); `onFinished` runs once the time is up. A new flight replaces one under way,
    // and a hover ends where the item stands, so the two never pull it both ways.
    void TravelTo(const engine::Vec3& position, float duration, float parabolaHeight,
                  const engine::AnimationCurve* movementCurve, std::function<void()> onFinished);
    void StartHover();
    void StopHover();
    bool IsTravelling() const { return IsRunning(m_TravelRoutine); }
    bool IsHovering() const { return IsRunning(m_HoverRoutine); }

    // [SECTION] Lifecycle
    void Awake() override;

private:
    engine::Routine Travel(engine::Vec3 target, float duration, float parabolaHeight,
                           engine::AnimationCurve movementCurve, std::function<void()> onFinished);
    engine::Routine Hover();

    engine::RoutineHandle m_TravelRoutine;
    engine::RoutineHandle m_HoverRoutine;
};

} // namespace drenchwick
