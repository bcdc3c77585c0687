#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace drenchwick {

class BoolVariable;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Drives the firefighter's body: turns it toward the asked direction at a fixed rate,
// drives its velocity each physics step at the top speed the movement upgrades allow, and
// brings it to a smooth stop when the input lets go.
class StrydleMovement : public engine::Component {
public:
    // [SECTION] Designer-set
    float m_Speed = 3.0f;
    float m_RotationSpeed = 180.0f;       // degrees per second
    engine::Transform* m_Model = nullptr; // its forward is the direction of travel
    float m_TimeToStop = 0.8f;
    BoolVariable* m_GamePaused = nullptr;
    UpgradeDataPassive* m_MovementUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_MovementUpgradePermanent = nullptr;

    // [SECTION] State
    float MaxSpeed = 0.0f;
    engine::RoutineHandle StopMovementRoutine;
    engine::Rigidbody* Rigidbody = nullptr;
    engine::Vec3 MoveDirection{0.0f};
    bool CanMove = false;

    float m_MovementBonus() const;
    float RotationSpeed() const { return m_RotationSpeed; }

    // [SECTION] Operations
    void RunTowards(const engine::Vec3& direction);
    void RotateToDirection(const engine::Vec3& direction);
    void Stop();
    void ForceStop();
    void LockMovement(bool autoStop);
    void UnlockMovement() { CanMove = true; }
    void AddSpeedModified(float modifier) { m_Speed = MaxSpeed * modifier; }
    void UpdateMaxSpeed(float newSpeed) { m_Speed = MaxSpeed = newSpeed; }
    void GamePausedStatusChanged();

    // [SECTION] Lifecycle
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StopMovementTimed();
};

} // namespace drenchwick
