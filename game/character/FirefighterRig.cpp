#include "game/character/FirefighterRig.h"

#include "engine/core/FrameTime.h"
#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "game/character/CharacterAnimationBehaviour.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

namespace {

using engine::Vec3;

// Arms hang along -y; a turn of -90 about x holds them straight ahead.
constexpr float kArmsAhead = -80.0f;

// The turns that never change, worked out once by the very calls that would give them each frame.
struct FixedTurns {
    engine::Quat none = engine::Euler(Vec3(0.0f));
    engine::Quat armLeftOut = engine::Euler(Vec3(0.0f, -8.0f, 0.0f));
    engine::Quat armRightOut = engine::Euler(Vec3(0.0f, 8.0f, 0.0f));
    engine::Quat cheerLeft = engine::Euler(Vec3(-165.0f, 0.0f, -25.0f));
    engine::Quat cheerRight = engine::Euler(Vec3(-165.0f, 0.0f, 25.0f));
    engine::Quat fallenLeft = engine::Euler(Vec3(-170.0f, 0.0f, -15.0f));
    engine::Quat fallenRight = engine::Euler(Vec3(-170.0f, 0.0f, 15.0f));
};

const FixedTurns& Fixed() {
    static const FixedTurns turns;
    return turns;
}

float Smooth(float t) {
    t = engine::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void FirefighterRig::TakeTriggers() {
    // A trigger left unconsumed below can never be taken later (the states it waits for are
    // never returned to), so with no new one set there is nothing to look up.
    if (!m_Animator || m_Animator->TriggersSetSoFar() == m_TriggersSeen) {
        return;
    }
    m_TriggersSeen = m_Animator->TriggersSetSoFar();
    // The end of the run wins over everything and is never left.
    if (m_State != State::Dead && m_Animator->ConsumeTrigger(CharacterAnimationBehaviour::c_Dead)) {
        m_State = State::Dead;
        m_StateTime = 0.0f;
    }
    if (m_State != State::Dead && m_State != State::Victory &&
        m_Animator->ConsumeTrigger(CharacterAnimationBehaviour::c_Victory)) {
        m_State = State::Victory;
        m_StateTime = 0.0f;
    }
    if ((m_State == State::Run || m_State == State::Tsunami) &&
        m_Animator->ConsumeTrigger(CharacterAnimationBehaviour::c_Tsunami)) {
        m_State = State::Tsunami;
        m_StateTime = 0.0f;
    }
}

void FirefighterRig::Pose(engine::Transform* part, const engine::Quat& target, float blend) {
    if (part) {
        part->SetLocalRotation(engine::Nlerp(part->LocalRotation(), target, blend));
    }
}

void FirefighterRig::Update() {
    const float dt = Time().DeltaTime();
    TakeTriggers();
    m_StateTime += dt;
    if (m_State == State::Tsunami && m_StateTime >= c_TsunamiTime) {
        m_State = State::Run;
    }

    const float speed = m_Animator ? m_Animator->GetFloat(CharacterAnimationBehaviour::c_Speed) : 0.0f;
    const float multiplier =
        m_Animator ? m_Animator->GetFloat(CharacterAnimationBehaviour::c_SpeedMultiplier) : 0.0f;
    const float angle = m_Animator ? m_Animator->GetFloat(CharacterAnimationBehaviour::c_Angle) : 0.0f;
    if (dt != m_BlendStep) { // the step rarely changes: the ease is worked out once for each
        m_BlendStep = dt;
        m_Blend = 1.0f - std::exp(-c_BlendRate * dt);
    }
    const float blend = m_Blend;

    // The legs cover the ground they run over: one cycle per stride, however fast.
    if (m_State == State::Run || m_State == State::Tsunami) {
        m_Phase =
            engine::Repeat(m_Phase + speed * dt * (2.0f * engine::kPi / c_StrideLength), 2.0f * engine::kPi);
    }
    const float swing = c_LegSwing * std::min(multiplier, 1.3f) * std::sin(m_Phase);
    // The model faces the aim; the body runs `angle` degrees the other way from that facing.
    const float run = -angle * engine::kDegToRad;
    const Vec3 axis(std::cos(run), 0.0f, -std::sin(run)); // across the running direction
    const FixedTurns& fixed = Fixed();

    engine::Quat legLeft = fixed.none;
    engine::Quat legRight = fixed.none;
    engine::Quat armLeft;
    engine::Quat armRight;
    engine::Quat pose = fixed.none;
    float lift = 0.0f;

    switch (m_State) {
    case State::Run:
    case State::Tsunami: {
        // The sine of a turn is odd and its cosine even: the other leg is the mirror turn.
        legLeft = engine::AngleAxis(swing, axis);
        legRight = engine::Quat(legLeft.w, -legLeft.x, -legLeft.y, -legLeft.z);
        if (m_State == State::Run) {
            // Each arm's fixed outward yaw, then the same pitch, as Euler composes them.
            const float bob = 6.0f * std::min(multiplier, 1.0f) * std::sin(m_Phase * 2.0f);
            const engine::Quat pitch = engine::AngleAxis(kArmsAhead + bob, Vec3(1.0f, 0.0f, 0.0f));
            armLeft = fixed.armLeftOut * pitch;
            armRight = fixed.armRightOut * pitch;
            break;
        }
        // Up over the head in the first third, slammed down to the ground, then back.
        const float t = m_StateTime / c_TsunamiTime;
        const float up = t < 0.35f ? Smooth(t / 0.35f) : 1.0f - Smooth((t - 0.35f) / 0.15f);
        const float slam = t < 0.35f ? 0.0f : (t < 0.75f ? 1.0f : 1.0f - Smooth((t - 0.75f) / 0.25f));
        const float pitch = kArmsAhead - 90.0f * up + 45.0f * slam;
        armLeft = engine::Euler(Vec3(pitch, 0.0f, 0.0f));
        armRight = armLeft;
        lift = -0.12f * slam; // a crouch as the wave goes out
        break;
    }
    case State::Victory: {
        armLeft = fixed.cheerLeft;
        armRight = fixed.cheerRight;
        lift = 0.22f * std::fabs(std::sin(m_StateTime * 5.5f));
        break;
    }
    case State::Dead: {
        // Falls forward, quicker as it goes, with a small bounce at the ground.
        const float t = engine::Clamp01(m_StateTime / c_FallTime);
        const float bounce = m_StateTime > c_FallTime ? 4.0f * std::exp(-(m_StateTime - c_FallTime) * 9.0f) *
                                                            std::sin((m_StateTime - c_FallTime) * 25.0f)
                                                      : 0.0f;
        pose = engine::Euler(Vec3(88.0f * t * t - bounce, 0.0f, 0.0f));
        armLeft = fixed.fallenLeft;
        armRight = fixed.fallenRight;
        break;
    }
    }

    Pose(m_LegLeft, legLeft, blend);
    Pose(m_LegRight, legRight, blend);
    Pose(m_ArmLeft, armLeft, blend);
    Pose(m_ArmRight, armRight, blend);
    if (m_Pose) {
        // The fall follows its own curve exactly; everything else eases in.
        m_Pose->SetLocalRotation(
            m_State == State::Dead ? pose : engine::Nlerp(m_Pose->LocalRotation(), pose, blend));
        Vec3 p = m_Pose->LocalPosition();
        p.y += (lift - p.y) * (m_State == State::Victory ? 1.0f : blend);
        m_Pose->SetLocalPosition(p);
    }
}

} // namespace drenchwick
