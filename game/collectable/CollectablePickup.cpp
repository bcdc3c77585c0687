/*
 * Runs the collection of a pooled pickup from touch to return. Collect starts a routine that turns
 * the trigger off, moves the pickup frame by frame, calls the subclass's PayOut and hands the
 * object back to the pool. Speed and trigger are put back at the end, because the same object is
 * used again.
 */
#include "game/collectable/CollectablePickup.h"

#include "engine/core/FrameTime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

void CollectablePickup::Start() {
    Spin();
}

void CollectablePickup::Spin() {
    if (m_Look) {
        m_Look->SetSpin(m_RotationSpeed, Time().PreciseTime());
    }
}

void CollectablePickup::Collect() {
    StartRoutine(AnimateCollection());
}

engine::Routine CollectablePickup::AnimateCollection() {
    co_await engine::NextFrame{};
    // The speed-up below changes the field itself, so the resting speed is kept here.
    float rotationSpeed = m_RotationSpeed;
    if (m_Collider) {
        m_Collider->SetEnabled(false); // collected once
    }
    engine::Vec3 start = GetTransform().Position();
    float counter = 0.0f;
    while (counter < 1.0f) {
        float dt = Time().DeltaTime();
        counter += dt;
        // Gains 720 degrees per second over the flight: a coin resting at 180 arrives at about
        // 900.
        m_RotationSpeed += dt * 720.0f;
        Spin();
        // Read anew each frame, so the pickup still reaches a player who keeps moving.
        engine::Vec3 target = m_Player ? m_Player->GetTransform().Position() : start;
        GetTransform().SetPosition(start + (target - start) * m_Curve.Evaluate(counter / 1.0f));
        co_await engine::NextFrame{};
    }
    m_RotationSpeed = rotationSpeed;
    Spin();
    PayOut();
    if (m_CollectParticle && m_Player) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_CollectParticle)) {
            fx->GetTransform().SetPosition(m_Player->GetTransform().Position());
            fx->GetTransform().SetParent(&m_Player->GetTransform(), true);
        }
    }
    ReturnToPool();
    if (m_Collider) {
        m_Collider->SetEnabled(true); // for its next use
    }
}

} // namespace drenchwick
