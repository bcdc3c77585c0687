#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "game/utils/CurveStepCache.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

#include <cstdint>
#include <glm/vec4.hpp>

namespace engine {
class TextMesh;
}

namespace drenchwick {

// The number that rises above a hit enemy: it adds up every hit while in the air, pops a
// little larger at each one and shifts colour as the total nears the enemy's life, then
// goes back to the pool.
class FloatingText : public PoolableComponent, public Disposable {
public:
    static constexpr float c_PopTime = 0.1f;  // seconds of one hit's pop
    static constexpr float c_PopScale = 0.5f; // added to the scale at the pop's peak

    // [SECTION] Designer-set (in the template)
    engine::TextMesh* m_Label = nullptr;
    engine::AnimationCurve m_PositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve m_AlphaOvertime = engine::AnimationCurve::Constant(1.0f);
    engine::AnimationCurve m_ScaleOvertime = engine::AnimationCurve::Constant(0.0f);
    glm::vec4 m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 m_FinalColor{0.0f, 0.0f, 1.0f, 1.0f};

    // [SECTION] State
    float MaxLife = 0.0f;
    bool IsRunning = false;
    float TotalDamage = 0.0f;
    engine::RoutineHandle ScaleFeedback;

    // Counts the rises this number has begun, so whoever spawned it can tell, after the pool
    // handed it to someone else, that it is no longer theirs.
    std::uint32_t RiseCount() const { return m_RiseCount; }

    FloatingText();

    void Spawn(float value, const engine::Vec3& position, float duration, float maxLife, float toHeight,
               float randomMaxDistance);
    void ChangeValue(float value);

    void Dispose() override;
    void MadeAhead() override;

    // [SECTION] Lifecycle
    void Awake() override;

private:
    engine::Routine Rise(float duration, float toHeight);
    engine::Routine Pop();
    void PopStep(); // one frame of the pop: its time on, its scale
    void ShowTotal();
    void TotalChanged(); // after each change of the total or of the life it is measured against
    void ShowColour();

    void FollowCurves();

    // Hundreds of numbers rise at once, each along the same curves at the same times as its
    // last rise: the values are read back rather than worked out again every frame.
    CurveStepCache m_RiseHeights;
    CurveStepCache m_RiseOpacities;
    CurveStepCache m_PopScales;
    engine::RoutineHandle m_RiseRoutine;
    std::uint32_t m_RiseCount = 0;
    float m_Opacity = 1.0f;
    // The colour of the total, before the rise's fade: it changes with a hit, not each frame.
    glm::vec4 m_TotalColour{1.0f, 1.0f, 1.0f, 1.0f};
    // The pop's clock, kept here so a hit during a pop starts the same routine over.
    float m_PopCounter = 0.0f;
    std::size_t m_PopStep = 0;
    std::uint64_t m_PopRestartFrame = ~std::uint64_t{0}; // the frame it last started over in
};

} // namespace drenchwick
