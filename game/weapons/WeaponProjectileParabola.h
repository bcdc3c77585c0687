#pragma once

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "game/utils/PoolableComponent.h"

namespace drenchwick {

// A lobbed projectile: flies from where it was launched to a spot on the ground along an
// authored height curve in a fixed time, hurts an enemy it touches on the way, and where it
// lands or touches something shows its hit effect and drops its area-effect volume.
class WeaponProjectileParabola : public PoolableComponent {
public:
    engine::Event<engine::GameObject*> OnSpawnedAOE; // with the volume dropped on landing

    // [SECTION] Designer-set
    float m_TravelDuration = 0.8f;
    engine::AnimationCurve m_YCurve; // height profile over the flight, time 0..1
    float m_MaxHeight = 1.0f;
    float m_CurveYOffest = 0.0f;
    engine::Template m_HitParticle;

    // [SECTION] Set by the launcher
    engine::Template m_AoE;
    float m_ContactDamage = 0.0f;
    engine::Vec3 m_TargetLandingSpot{0.0f};

    void Set(float damage, const engine::Vec3& targetPosition, const engine::Template& impactAOE);
    void CollidedWithSomething(const engine::Vec3& position); // the landing

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void MadeAhead() override;

private:
    engine::Routine Fly();

    engine::RoutineHandle m_FlightRoutine;
};

} // namespace drenchwick
