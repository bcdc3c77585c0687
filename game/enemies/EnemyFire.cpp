/*
 * Makes a fire's size show its life and its material show hits. SetLife shrinks model and collider
 * together through ScaleFireFromLife, OnEnable grows the model in, and TakeDamage sets the shake
 * that StopShake later fades. Start records the full collider radius that the scaling and Dispose
 * work from. Growth and life scaling write the same model scale, so the last one to run decides
 * it.
 */
#include "game/enemies/EnemyFire.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void ScaleFireFromLife(EnemyBase& fire, engine::Transform* model, const engine::Vec3& minScale,
                       float originalColliderRadius, float minColliderRadius) {
    float t = engine::Clamp01(fire.MaxLife() > 0.0f ? fire.Life() / fire.MaxLife() : 0.0f);
    if (model) {
        model->SetLocalScale(minScale + (engine::Vec3(1.0f) - minScale) * t);
    }
    if (engine::SphereCollider* collider = fire.Collider()) {
        // minColliderRadius is a fraction of the original radius: with a radius of 0.5 and a
        // fraction of 0.4, no life gives 0.2, half life 0.35 and full life 0.5.
        float r = originalColliderRadius;
        collider->SetRadius(r * minColliderRadius + (r - r * minColliderRadius) * t);
    }
}

// The fire and the model are used across frames, so both must outlive the routine.
engine::Routine GrowFireIn(EnemyBase& fire, engine::Transform* model) {
    float counter = 0.0f;
    while (counter < 0.6f) {
        counter += fire.Time().DeltaTime();
        if (model) {
            model->SetLocalScale(engine::Vec3(1.0f) * engine::Clamp01(counter / 0.6f));
        }
        co_await engine::NextFrame{};
    }
    if (model) {
        model->SetLocalScale(engine::Vec3(1.0f));
    }
}

void EnemyFire::SetLife(float value) {
    EnemyBase::SetLife(value);
    ScaleFireFromLife(*this, m_Model, MinScale, OriginalColliderRadius, MinColliderRadius);
}

void EnemyFire::OnEnable() {
    EnemyBase::OnEnable();
    StartRoutine(AnimateSpawn());
}

void EnemyFire::MadeAhead() {
    EnemyBase::MadeAhead();
    App().Routines().Plan(AnimateSpawn());
    App().Routines().Plan(StopShake());
}

engine::Routine EnemyFire::AnimateSpawn() {
    return GrowFireIn(*this, m_Model);
}

void EnemyFire::Start() {
    EnemyBase::Start();
    if (EnemyMaterial) {
        EnemyMaterial->SetFloat(c_FireOffsetY, Rng().Range(0.0f, 1.0f));
    }
    if (m_Collider) {
        OriginalColliderRadius = m_Collider->Radius();
    }
}

void EnemyFire::TakeDamage(float damage) {
    EnemyBase::TakeDamage(damage);
    // The base call may have used up the last life, and a dead fire starts no new shake.
    if (IsDead()) {
        return;
    }
    if (EnemyMaterial) {
        EnemyMaterial->SetFloat(c_HitShake, 1.0f);
    }
    // Restarting the wait means quick hits hold the shake at full, and it fades only after the
    // last of them.
    StopShakeRoutine = App().Routines().Restart(*this, StopShakeRoutine, [this] { return StopShake(); });
}

engine::Routine EnemyFire::StopShake() {
    co_await StopShakeInterval;
    float counter = 0.0f;
    while (counter < 0.6f) {
        counter += Time().DeltaTime();
        if (EnemyMaterial) {
            // After the wait the shake falls from 1 to 0 in 0.6 seconds: a counter of 0.15 gives
            // 0.75.
            EnemyMaterial->SetFloat(c_HitShake, engine::Clamp01(1.0f - counter / 0.6f));
        }
        co_await engine::NextFrame{};
    }
    if (EnemyMaterial) {
        EnemyMaterial->SetFloat(c_HitShake, 0.0f);
    }
    StopShakeRoutine.Reset();
}

void EnemyFire::Dispose() {
    EnemyBase::Dispose();
    if (EnemyMaterial) {
        EnemyMaterial->SetFloat(c_HitShake, 0.0f);
    }
    // Undoes the shrinking for the next use; the test skips this when no positive radius has been
    // recorded.
    if (m_Collider && OriginalColliderRadius > 0.0f) {
        m_Collider->SetRadius(OriginalColliderRadius);
    }
}

} // namespace drenchwick
