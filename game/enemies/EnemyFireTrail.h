#pragma once

#include "engine/resources/Template.h"
#include "game/effects/ParticleComponents.h"
#include "game/enemies/EnemyBase.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace drenchwick {

class SpawnController;

// A patch of flames on the ground that scorches the floor under it and burns out by itself
// when left alone. Water puts it out the ordinary way; burning out it may spread, spawning
// another enemy where it stood. Its flames follow its life.
class EnemyFireTrail : public EnemyBase {
public:
    static constexpr float c_TimeWithoutDamage = 0.5f; // no decay until this long after a hit

    // [SECTION] Designer-set
    float m_DelayToDecay = 2.0f;                       // unpaused seconds before it decays by itself
    float m_DecayFactor = 5.0f;                        // life lost per second while decaying
    engine::ParticleSystem* m_SmokeParticle = nullptr; // optional: puffs when hit
    std::vector<engine::ParticleSystem*> m_Fire;       // the flames
    engine::Template m_FloorBurnedEffect;              // the scorch mark (an EffectFloorBurned)
    engine::Template m_DeathSmokeParticle;             // optional: smoke left where it dies
    float m_ChanceToSpawnOtherEnemy = 0.0f;            // 0..1, when burning out
    engine::Template m_EnemyTemplate;                  // the enemy spawned then

    // [SECTION] Injected
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] State
    std::vector<ParticleComponents> m_FireInitialComponents;
    engine::RoutineHandle DecayRoutine;
    engine::RoutineHandle BurnFloorRoutine;
    float LastTimeTookDamage = 0.0f; // scene time of the last hit

    void SetLife(float value) override;
    void TakeDamage(float damage) override;
    void MadeAhead() override;

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void Dispose() override;

protected:
    void Died() override;

private:
    engine::Routine Decay();
    engine::Routine BurnFloor();
    void SpawnOtherEnemy();
};

} // namespace drenchwick
