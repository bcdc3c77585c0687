/*
 * Turns run and stop requests into rigidbody velocity. RunTowards turns the body and stores a
 * direction, from which FixedUpdate sets the horizontal velocity in each physics step; Stop clears
 * that direction and leaves the slowdown to a routine. CanMove gates both requests, and pausing,
 * locking and unlocking all write that one flag.
 */
#include "game/strydle/StrydleMovement.h"

#include "engine/core/FrameTime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

namespace {
constexpr float kZero = 1e-10f;
}

float StrydleMovement::m_MovementBonus() const {
    float run = m_MovementUpgrade ? m_MovementUpgrade->CurrentBonus().m_Value : 1.0f;
    float permanent = m_MovementUpgradePermanent ? m_MovementUpgradePermanent->CurrentBonus().m_Value : 1.0f;
    return run + (permanent - 1.0f);
}

void StrydleMovement::Awake() {
    // Kept apart from m_Speed, which AddSpeedModified sets to a multiple of this value, so
    // repeated modifiers don't compound.
    MaxSpeed = m_Speed;
    // A stop may begin in every frame without input and each runs its m_TimeToStop: room for
    // a whole stop's frames of them at 60 frames a second, made before play.
    ReserveRoutines(static_cast<std::size_t>(std::ceil(std::max(m_TimeToStop, 0.0f) * 60.0f)) + 2);
}

void StrydleMovement::Start() {
    Rigidbody = GetComponent<engine::Rigidbody>();
    // Read once here so that a game already paused starts with movement off; with no pause
    // variable, movement starts on.
    CanMove = !(m_GamePaused && m_GamePaused->Value());
    if (m_GamePaused) {
        m_GamePaused->OnValueChanged.Add(this, &StrydleMovement::GamePausedStatusChanged);
    }
}

void StrydleMovement::OnDestroy() {
    if (m_GamePaused) {
        m_GamePaused->OnValueChanged.Remove(this, &StrydleMovement::GamePausedStatusChanged);
    }
}

void StrydleMovement::RunTowards(const engine::Vec3& direction) {
    if (!CanMove) {
        return;
    }
    const engine::Transform& model = m_Model ? *m_Model : GetTransform();
    MoveDirection = m_Speed * model.Forward(); // the facing as it was before this turn
    RotateToDirection(direction);
    // The remembered stop would otherwise keep writing its fading velocity over the new run.
    if (StopMovementRoutine) {
        StopRoutine(StopMovementRoutine);
        StopMovementRoutine.Reset();
    }
}

void StrydleMovement::RotateToDirection(const engine::Vec3& direction) {
    engine::Vec3 forward = GetTransform().Forward();
    // At 180 degrees per second, a 0.02 s frame allows a turn of 3.6 degrees.
    float maxRadians = m_RotationSpeed * (engine::kPi / 180.0f) * Time().DeltaTime();
    engine::Vec3 turned = engine::RotateTowards(forward, direction, maxRadians, 0.0f);
    if (engine::SqrLength(turned) > kZero) {
        GetTransform().SetRotation(engine::LookRotation(turned, engine::Vec3(0, 1, 0)));
    }
}

void StrydleMovement::Stop() {
    // Locked movement neither turns nor stops by input; the lock's owner decides.
    if (!CanMove) {
        return;
    }
    MoveDirection = engine::Vec3(0.0f);
    // A stop started earlier keeps running; only the latest is remembered.
    StopMovementRoutine = StartRoutine(StopMovementTimed());
}

void StrydleMovement::ForceStop() {
    MoveDirection = engine::Vec3(0.0f);
    if (Rigidbody) {
        // The vertical part is kept, so a fall goes on.
        Rigidbody->SetVelocity(engine::Vec3(0.0f, Rigidbody->Velocity().y, 0.0f));
    }
}

void StrydleMovement::LockMovement(bool autoStop) {
    CanMove = false;
    if (autoStop) {
        ForceStop();
    }
}

void StrydleMovement::GamePausedStatusChanged() {
    if (m_GamePaused->Value()) {
        CanMove = false;
        ForceStop();
    } else {
        CanMove = true;
    }
}

void StrydleMovement::FixedUpdate() {
    if (engine::SqrLength(MoveDirection) < kZero || !Rigidbody) {
        return; // left to the physics and to the stop routine
    }
    engine::Vec3 n = engine::NormalizeOrZero(MoveDirection);
    float s = MaxSpeed * m_MovementBonus();
    engine::Vec3 v = Rigidbody->Velocity();
    // With a level direction and both speeds at 3, the sum is 6 long and the clamp below scales it
    // by 3/6, back to the top speed. The clamp leaves y out, so it never slows a fall.
    v = engine::Vec3(n.x * s, v.y, n.z * s) + MoveDirection;
    engine::Vec3 horizontal(v.x, 0.0f, v.z);
    float length = std::sqrt(engine::SqrLength(horizontal));
    if (length > s && length > 0.0f) {
        horizontal *= s / length;
    }
    Rigidbody->SetVelocity(engine::Vec3(horizontal.x, v.y, horizontal.z));
}

engine::Routine StrydleMovement::StopMovementTimed() {
    engine::Vec3 start = Rigidbody ? Rigidbody->Velocity() : engine::Vec3(0.0f);
    float counter = 0.0f;
    // With m_TimeToStop at zero the loop is skipped, so nothing is divided by zero and the body
    // stops at once.
    while (counter < m_TimeToStop) {
        counter += Time().DeltaTime();
        if (Rigidbody) {
            // Scales the velocity from the start of the stop, not the current one, so the slowdown
            // is linear: 0.2 s into a 0.8 s stop, three quarters are left.
            Rigidbody->SetVelocity(start * (1.0f - engine::Clamp01(counter / m_TimeToStop)));
        }
        co_await engine::NextFrame{};
    }
    if (Rigidbody) {
        Rigidbody->SetVelocity(engine::Vec3(0.0f));
    }
}

} // namespace drenchwick
