/*
 * Runs a patch of fire that ends by itself if nobody puts it out. Enabling it starts two routines:
 * one waits and then drains its life, the other lays a scorch mark under it and darkens it in.
 * Drain and hits both reach SetLife-driven flames, but only a hit sets the time that holds the
 * drain back. Dying leaves smoke, may spawn another enemy if the trail was never hit, and returns
 * the trail to the pool.
 */
#include "game/enemies/EnemyFireTrail.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <cstdio>

namespace drenchwick {

void EnemyFireTrail::Inject(engine::DiContainer& container) {
    EnemyBase::Inject(container);
    m_SpawnController = container.TryResolve<SpawnController>();
}

void EnemyFireTrail::Awake() {
    EnemyBase::Awake();
    m_FireInitialComponents.clear();
    // One record for each flame, in the order of m_Fire, because ScaleAll is given both lists
    // together.
    for (engine::ParticleSystem* flame : m_Fire) {
        m_FireInitialComponents.push_back(ParticleComponents::Record(*flame));
    }
}

void EnemyFireTrail::MadeAhead() {
    EnemyBase::MadeAhead();
    m_FireInitialComponents.reserve(m_Fire.size()); // what Awake records of each flame
}

void EnemyFireTrail::OnEnable() {
    EnemyBase::OnEnable();
    DecayRoutine = StartRoutine(Decay());
    BurnFloorRoutine = StartRoutine(BurnFloor());
}

void EnemyFireTrail::SetLife(float value) {
    EnemyBase::SetLife(value);
    // Read back after the base has stored the value: 15 life of 60 shows the flames at 0.25. A
    // maximum of 0 gives 0 instead of a division by zero.
    float t = MaxLife() > 0.0f ? Life() / MaxLife() : 0.0f;
    ParticleComponents::ScaleAll(m_Fire, m_FireInitialComponents, t);
}

void EnemyFireTrail::TakeDamage(float damage) {
    EnemyBase::TakeDamage(damage);
    LastTimeTookDamage = Time().Time();
    // A trail put out by this hit is parked already: a puff there would show on its next spawn.
    if (m_SmokeParticle && m_SmokeParticle->IsActiveAndEnabled()) {
        m_SmokeParticle->Emit(3);
    }
}

engine::Routine EnemyFireTrail::Decay() {
    // Counts frame time only while unpaused, so a pause does not use up the delay.
    float counter = 0.0f;
    while (counter < m_DelayToDecay) {
        if (!(m_GamePaused && m_GamePaused->Value())) {
            counter += Time().DeltaTime();
        }
        co_await engine::NextFrame{};
    }
    while (Life() > 0.0f) {
        bool paused = m_GamePaused && m_GamePaused->Value();
        // A hit at scene time 10.0 holds the decay until 10.5; each further hit moves that moment
        // on.
        if (!paused && Time().Time() - LastTimeTookDamage >= c_TimeWithoutDamage) {
            // Goes through SetLife, not TakeDamage, so the drain does not count as a hit and hold
            // itself back. At factor 5, a frame of 0.02 s takes 0.1 life.
            SetLife(Life() - Time().DeltaTime() * m_DecayFactor);
            if (Life() <= 0.0f) {
                co_return; // burned out, and back in the pool
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine EnemyFireTrail::BurnFloor() {
    // The wait lets a position set right after enabling count before the mark is placed from it.
    co_await engine::NextFrame{};
    engine::GameObject* object = ObjectPoolingSystem::Get(m_FloorBurnedEffect);
    EffectFloorBurned* mark = object ? object->GetComponent<EffectFloorBurned>() : nullptr;
    if (!mark) {
        co_return;
    }
    object->GetTransform().SetPosition(GetTransform().Position() + engine::Vec3(0.0f, 0.01f, 0.0f));
    object->GetTransform().SetRotation(engine::Euler(engine::Vec3(90.0f, Rng().Range(0.0f, 360.0f), 0.0f)));
    // The mark can be parked or destroyed while this routine sleeps, so it is looked up and
    // checked again after every frame.
    engine::Handle<EffectFloorBurned> held(mark);
    const float burnTime = Rng().Range(1.0f, 2.0f);
    float counter = 0.0f;
    while (counter < burnTime) {
        counter += Time().DeltaTime();
        if (EffectFloorBurned* m = held.Get(); m && m->GetGameObject().ActiveSelf()) {
            m->ChangeAlpha(counter / burnTime);
        }
        co_await engine::NextFrame{};
    }
    // The last step overshoots, for example 1.51 / 1.5, so the alpha is set to exactly 1 at the
    // end.
    if (EffectFloorBurned* m = held.Get(); m && m->GetGameObject().ActiveSelf()) {
        m->ChangeAlpha(1.0f);
    }
}

void EnemyFireTrail::Died() {
    if (m_DeathSmokeParticle) {
        if (engine::GameObject* smoke = ObjectPoolingSystem::Get(m_DeathSmokeParticle)) {
            smoke->GetTransform().SetPosition(GetTransform().Position());
        }
    }
    if (!HasTakenDamage && Rng().Value() <= m_ChanceToSpawnOtherEnemy) {
        SpawnOtherEnemy();
    }
    // Comes last because the smoke and the spawned enemy are placed from this object's position.
    ReturnToPool();
}

void EnemyFireTrail::SpawnOtherEnemy() {
    if (m_SpawnController && m_EnemyTemplate) {
        char line[160];
        std::snprintf(line, sizeof(line), "Fire trail burned out and spread into %s",
                      m_EnemyTemplate.Name().c_str());
        engine::Log::Info(line);
        m_SpawnController->SpawnEnemy(m_EnemyTemplate, GetTransform().Position(), false);
    }
}

// Stops both routines so that a reused trail does not run old ones beside those OnEnable starts.
void EnemyFireTrail::Dispose() {
    EnemyBase::Dispose();
    StopRoutine(DecayRoutine);
    StopRoutine(BurnFloorRoutine);
    DecayRoutine.Reset();
    BurnFloorRoutine.Reset();
}

} // namespace drenchwick
