#pragma once

#include "game/effects/ParticleComponents.h"
#include "game/enemies/EnemyBase.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace drenchwick {

// One fire on a burning building: its flames thin out as it loses life.
class EnemyBuildingFire : public EnemyBase {
public:
    std::vector<engine::ParticleSystem*> m_Fire; // designer-set
    std::vector<ParticleComponents> m_FireInitialComponents;

    void Awake() override;
    void SetLife(float value) override;
    void Dispose() override;

private:
    void StartFlames();
};

} // namespace drenchwick
