#include "game/collectable/CollectablePickup.h"

#include "engine/core/FrameTime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <cstring>

namespace drenchwick {

void CollectablePickup::Update() {
    if (!m_Look) {
        return;
    }
    // Rotate about up, written out: the same quaternions, without making the same turn again
    // for every pickup every frame. Compared by bits, as +0 and -0 turn differently.
    const float angle = m_RotationSpeed * Time().DeltaTime();
    std::uint32_t bits = 0;
    std::memcpy(&bits, &angle, sizeof bits);
    if (bits != m_SpinAngleBits) {
        m_Spin = engine::Euler(engine::Vec3(0.0f, angle, 0.0f));
        m_SpinAngleBits = bits;
    }
    // m_Spin * q with the spin's x and z left out: they are zero.
    const engine::Quat& q = m_Look->LocalRotation();
    const float w = m_Spin.w;
    const float y = m_Spin.y;
    m_Look->SetLocalRotation(
        engine::Quat(w * q.w - y * q.y, w * q.x + y * q.z, w * q.y + y * q.w, w * q.z - y * q.x));
}

void CollectablePickup::Collect() {
    StartRoutine(AnimateCollection());
}

engine::Routine CollectablePickup::AnimateCollection() {
    co_await engine::NextFrame{};
    float rotationSpeed = m_RotationSpeed;
    if (m_Collider) {
        m_Collider->SetEnabled(false); // collected once
    }
    engine::Vec3 start = GetTransform().Position();
    float counter = 0.0f;
    while (counter < 1.0f) {
        float dt = Time().DeltaTime();
        counter += dt;
        m_RotationSpeed += dt * 720.0f;
        engine::Vec3 target = m_Player ? m_Player->GetTransform().Position() : start;
        GetTransform().SetPosition(start + (target - start) * m_Curve.Evaluate(counter / 1.0f));
        co_await engine::NextFrame{};
    }
    m_RotationSpeed = rotationSpeed;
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
