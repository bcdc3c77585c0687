/*
 * Each frame, turns the model toward the aim and then writes speed, relative speed and angle to
 * the animator. The end of the game arrives through an event subscribed in Start; it sets the last
 * trigger and disables the component. Animator, model and transforms are each optional, and a
 * missing one skips just the steps that use it.
 */
#include "game/character/CharacterAnimationBehaviour.h"

#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/strydle/StrydleMovement.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace drenchwick {

namespace {

// The heading of a transform's forward on the ground, in degrees (0 along +z, 90 along +x).
float Yaw(const engine::Transform& t) {
    engine::Vec3 f = t.Forward();
    return std::atan2(f.x, f.z) * engine::kRadToDeg;
}

} // namespace

void CharacterAnimationBehaviour::Inject(engine::DiContainer& container) {
    m_GameController = container.TryResolve<GameController>();
}

void CharacterAnimationBehaviour::Start() {
    Rigidbody = GetComponent<engine::Rigidbody>();
    CharacterMovement = GetComponent<StrydleMovement>();
    if (m_GameController) {
        m_GameController->OnGameEnded.Add(this, &CharacterAnimationBehaviour::GameEnded);
    }
}

// Mirrors the subscription in Start, so the controller does not keep a callback to a destroyed
// component.
void CharacterAnimationBehaviour::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGameEnded.Remove(this, &CharacterAnimationBehaviour::GameEnded);
    }
}

// Length of the full velocity, so vertical movement counts too.
float CharacterAnimationBehaviour::CurrentSpeed() const {
    return Rigidbody ? glm::length(Rigidbody->Velocity()) : 0.0f;
}

void CharacterAnimationBehaviour::Update() {
    const float speed = CurrentSpeed();
    // With a MaxSpeed of 4, running at 6 gives a multiplier of 1.5; a missing movement component
    // or a zero maximum gives 0.
    const float maxSpeed = CharacterMovement ? CharacterMovement->MaxSpeed : 0.0f;
    if (m_Animator) {
        m_Animator->SetFloat(c_Speed, speed);
        // Against the base top speed, so movement upgrades take it past 1.
        m_Animator->SetFloat(c_SpeedMultiplier, maxSpeed > 0.0f ? speed / maxSpeed : 0.0f);
    }
    if (m_Model && m_AimTarget) {
        const engine::Vec3 aim = m_AimTarget->Position();
        const engine::Vec3 forward = m_AimTarget->Forward();
        const engine::Vec3 model = m_Model->Position();
        // Looks at a point one unit ahead of the aim target, but takes height from the forward
        // vector alone, so the target sitting higher than the model adds no tilt. Aim (1, 1.5, 0),
        // forward (0, 0, 1) and model at the origin give (1, 0, 1), a 45 degree heading.
        const engine::Vec3 d(aim.x + forward.x - model.x, forward.y, aim.z + forward.z - model.z);
        // A near-zero direction cannot be normalised; the model then keeps its rotation.
        if (engine::SqrLength(d) > 1e-10f) {
            m_Model->SetRotation(engine::LookRotation(glm::normalize(d), engine::Vec3(0, 1, 0)));
        }
    }
    // Comes after the turn above, so the angle matches this frame's facing.
    if (m_Animator && m_Model && m_ForwardReference) {
        m_Animator->SetFloat(c_Angle, engine::DeltaAngle(Yaw(*m_ForwardReference), Yaw(*m_Model)));
    }
}

void CharacterAnimationBehaviour::GameEnded(bool success) {
    if (m_Animator) {
        m_Animator->SetTrigger(success ? c_Victory : c_Dead);
    }
    // The model keeps the direction it last faced.
    SetEnabled(false);
}

void CharacterAnimationBehaviour::Tsunami() {
    if (m_Animator) {
        m_Animator->SetTrigger(c_Tsunami);
    }
}

} // namespace drenchwick
