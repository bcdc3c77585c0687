/*
 * Flies a pooled projectile with a routine that moves it once a frame. Set stores the launch
 * values and starts the routine; the end of the flight time, a collision or an enemy in the
 * trigger then leads to CollidedWithSomething, which spawns the hit effect and the area volume and
 * returns the projectile to the pool. The launcher must position the object before calling Set.
 */
#include "game/weapons/WeaponProjectileParabola.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

void WeaponProjectileParabola::Set(float damage, const engine::Vec3& targetPosition,
                                   const engine::Template& impactAOE) {
    m_ContactDamage = damage;
    m_TargetLandingSpot = targetPosition;
    m_AoE = impactAOE;
    // A flight still running would go on moving the same transform alongside the new one.
    if (m_FlightRoutine) {
        StopRoutine(m_FlightRoutine);
    }
    m_FlightRoutine = StartRoutine(Fly());
}

void WeaponProjectileParabola::MadeAhead() {
    App().Routines().Plan(Fly()); // a volley is a crowd of flights at once
}

engine::Routine WeaponProjectileParabola::Fly() {
    // Start, target and duration are copied, so later changes to the fields do not bend a flight
    // under way.
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 to = m_TargetLandingSpot;
    const float duration = m_TravelDuration;
    float counter = 0.0f;
    for (;;) {
        // Tested before the time advances, so the end point is held for a frame before landing.
        // With a duration of 0.8 and frames of 0.5, the second step reaches 1.0 and the spot, and
        // the landing comes a frame later.
        if (counter >= duration) {
            // The routine is ending by itself, so the handle is dropped first and a later Set
            // finds nothing to stop.
            m_FlightRoutine.Reset();
            if (GetGameObject().ActiveInHierarchy()) {
                CollidedWithSomething(GetTransform().Position());
            }
            co_return;
        }
        counter += Time().DeltaTime(); // the flight goes on through a pause
        const float t = duration > 0.0f ? counter / duration : 1.0f;
        // Clamped so x and z cannot overshoot the spot; the height curve gets the unclamped t,
        // 1.25 in that last step.
        const float s = engine::Clamp01(t);
        // The height is the curve's alone, whatever the launch and landing heights.
        GetTransform().SetPosition(engine::Vec3(from.x + (to.x - from.x) * s,
                                                m_YCurve.Evaluate(t) * m_MaxHeight + m_CurveYOffest,
                                                from.z + (to.z - from.z) * s));
        co_await engine::NextFrame{};
    }
}

void WeaponProjectileParabola::CollidedWithSomething(const engine::Vec3& position) {
    if (m_HitParticle) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_HitParticle)) {
            fx->GetTransform().SetPosition(position);
            if (auto* emitter = fx->GetComponentInChildren<engine::ParticleSystem>()) {
                emitter->Play(true);
            }
        }
    }
    if (m_AoE) {
        if (engine::GameObject* volume = ObjectPoolingSystem::Get(m_AoE)) {
            // Dropped to height 0 even when the contact was in mid-air.
            volume->GetTransform().SetPosition(engine::Vec3(position.x, 0.0f, position.z));
            OnSpawnedAOE.Raise(volume);
        }
    }
    ReturnToPool(); // which ends the flight
}

void WeaponProjectileParabola::OnCollisionEnter(const engine::Collision& collision) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return; // parked by an earlier contact of the same step
    }
    if (collision.gameObject) {
        if (auto* enemy = collision.gameObject->GetComponent<EnemyBase>()) {
            enemy->TakeDamage(m_ContactDamage);
        }
    }
    // A collision lands the projectile whatever it hit, while the trigger below lets all but
    // enemies pass.
    CollidedWithSomething(collision.point);
}

void WeaponProjectileParabola::OnTriggerEnter(engine::Collider& other) {
    // Keeps a second enemy touched in the same step from being hurt by a projectile that has
    // already landed.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    auto* enemy = other.GetGameObject().GetComponent<EnemyBase>();
    if (!enemy) {
        return; // only enemies stop it
    }
    enemy->TakeDamage(m_ContactDamage);
    CollidedWithSomething(enemy->GetTransform().Position());
}

} // namespace drenchwick
