/*
 * Thins a fire's particles with its life: Awake records each particle system once, and SetLife
 * scales from those records, so repeated changes do not compound.
 */
#include "game/enemies/EnemyBuildingFire.h"

#include "engine/render/ParticleSystem.h"

namespace drenchwick {

void EnemyBuildingFire::Awake() {
    EnemyBase::Awake();
    m_FireInitialComponents.clear();
    for (engine::ParticleSystem* e : m_Fire) {
        m_FireInitialComponents.push_back(ParticleComponents::Record(*e));
    }
    StartFlames();
}

void EnemyBuildingFire::StartFlames() {
    if (!m_Fire.empty() && m_Fire.front()) {
        m_Fire.front()->Play(true);
    }
}

void EnemyBuildingFire::SetLife(float value) {
    EnemyBase::SetLife(value);
    // A life of 30 out of 120 gives 0.25; a maximum of zero gives 0 instead of a division by zero.
    float t = MaxLife() > 0.0f ? Life() / MaxLife() : 0.0f;
    ParticleComponents::ScaleAll(m_Fire, m_FireInitialComponents, t);
}

void EnemyBuildingFire::Dispose() {
    EnemyBase::Dispose();
    StartFlames();
}

} // namespace drenchwick
