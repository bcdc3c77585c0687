#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace engine

namespace drenchwick {

class GameController;
class StrydleMovement;

// Drives the firefighter's animation: turns the visible model toward where the weapon aims
// while the body runs where the finger points, and feeds the controller the running speed,
// the speed against the base top speed and the angle between running and aiming, from
// which it blends forward, sideways and backward running. Fires the victory, death and
// tsunami poses.
class CharacterAnimationBehaviour : public engine::Component {
public:
    static constexpr const char* c_Speed = "Speed";
    static constexpr const char* c_SpeedMultiplier = "SpeedMultiplier";
    static constexpr const char* c_Angle = "Angle";
    static constexpr const char* c_Dead = "Dead";
    static constexpr const char* c_Victory = "Victory";
    static constexpr const char* c_Tsunami = "Tsunami";

    // [SECTION] Designer-set
    engine::Animator* m_Animator = nullptr;
    engine::Transform* m_ForwardReference = nullptr; // its yaw is the running facing
    engine::Transform* m_Model = nullptr;            // the visible model, turned toward the aim
    engine::Transform* m_AimTarget = nullptr;        // its position and forward give the aim

    // [SECTION] Injected
    GameController* m_GameController = nullptr;

    // [SECTION] Looked up on the same object before the first frame
    engine::Rigidbody* Rigidbody = nullptr;
    StrydleMovement* CharacterMovement = nullptr;

    float CurrentSpeed() const;

    void GameEnded(bool success);
    void Tsunami();

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace drenchwick
