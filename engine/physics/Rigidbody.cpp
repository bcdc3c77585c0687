/*
 * Joins the application's physics world on enable and leaves it on disable or destruction; the
 * setters only store values. A velocity, move target or mass that fails its check is logged and
 * dropped, so the old one stays.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {
bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Rigidbody::~Rigidbody() {
    if (m_World && m_Slot != kNoSlot) {
        m_World->Unregister(*this);
    }
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!IsFinite(velocity)) {
        Log::Error("[Rigidbody] \"" + GetGameObject().Name() + "\" was given a velocity that is not finite");
        return;
    }
    m_Velocity = velocity;
}

void Rigidbody::AddVelocityChange(const Vec3& change) {
    // Finite inputs can still overflow to infinity when added; SetVelocity then refuses the sum.
    SetVelocity(m_Velocity + change);
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!IsFinite(position)) {
        Log::Error("[Rigidbody] \"" + GetGameObject().Name() +
                   "\" was asked to move to a point that is not finite");
        return;
    }
    // The transform stays put here; a second call before the step replaces the first target.
    m_MoveTarget = position;
    m_HasMoveTarget = true;
}

Vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison refuses NaN as well as zero and negatives; infinity passes it and
    // needs isfinite.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("[Rigidbody] \"" + GetGameObject().Name() + "\" was given a mass that is not positive");
        return;
    }
    m_Mass = mass;
}

void Rigidbody::OnEnable() {
    GetGameObject().App().Physics().Register(*this);
}

void Rigidbody::OnDisable() {
    if (m_World) {
        m_World->Unregister(*this);
    }
}

} // namespace engine
