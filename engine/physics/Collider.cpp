/*
 * Keeps a collider registered with the physics world while it is enabled, and finds its body from
 * the world's record or, when unregistered, from the scene hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
    if (m_World && m_Slot != kNoSlot) {
        m_World->Unregister(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (m_World && m_Slot != kNoSlot) {
        return m_World->AttachedBodyOf(m_Slot);
    }
    // Nearest first, starting at the collider's own object; a disabled body is passed over, so an
    // ancestor's can be the answer.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->Enabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    GetGameObject().App().Physics().Register(*this);
}

void Collider::OnDisable() {
    if (m_World) {
        m_World->Unregister(*this);
    }
}

} // namespace engine
