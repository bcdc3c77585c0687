#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace drenchwick {

// The firefighter's authored animation: reads the controller's parameters and triggers and
// turns the parts of the model. Legs stride at the pace the body moves, in the direction it
// runs relative to where it faces (forward, sideways or backward); both arms hold the hose
// out toward the aim. "Tsunami" swings the arms overhead and slams them down, "Victory"
// throws them up and hops, "Dead" falls flat; the last two hold until the scene ends.
class FirefighterRig : public engine::Component {
public:
    enum class State { Run, Tsunami, Victory, Dead };

    static constexpr float c_StrideLength = 1.5f; // metres per full cycle of both legs
    static constexpr float c_LegSwing = 38.0f;    // degrees each way at full speed
    static constexpr float c_TsunamiTime = 1.0f;  // seconds of the overhead swing
    static constexpr float c_FallTime = 0.55f;    // seconds to hit the ground
    static constexpr float c_BlendRate = 14.0f;   // how fast a part turns to its pose, per second

    // [SECTION] Designer-set
    engine::Animator* m_Animator = nullptr;
    engine::Transform* m_Pose = nullptr; // the whole body, turned at the feet for the fall
    engine::Transform* m_LegLeft = nullptr;
    engine::Transform* m_LegRight = nullptr;
    engine::Transform* m_ArmLeft = nullptr;
    engine::Transform* m_ArmRight = nullptr;

    State CurrentState() const { return m_State; }
    float StridePhase() const { return m_Phase; } // radians, advanced by distance run

    void Update() override;

private:
    void TakeTriggers();
    void Pose(engine::Transform* part, const engine::Quat& target, float blend);

    State m_State = State::Run;
    float m_StateTime = 0.0f;
    float m_Phase = 0.0f;
    int m_TriggersSeen = 0;
    float m_BlendStep = -1.0f; // the frame step m_Blend was worked out for
    float m_Blend = 0.0f;      // how far a part turns to its pose in that step
};

} // namespace drenchwick
