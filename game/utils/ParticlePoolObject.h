#pragma once

#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace drenchwick {

// A pooled particle effect that goes back to the pool once its particles have died out.
class ParticlePoolObject : public PoolableComponent, public Disposable {
public:
    static constexpr float c_IntervalToCheck = 0.4f; // seconds between two looks at the particles

    std::vector<engine::ParticleSystem*> ParticleSystems; // this object's and its children's
    float LastCheckTime = 0.0f;

    ParticlePoolObject() { ParticleSystems.reserve(4); } // made with the effect, even one made ahead
    void Dispose() override;

    // [SECTION] Lifecycle
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    double NextLookWake() const; // scene time the steps resume at, just ahead of the next look
    void PauseUntilNextLook();
};

} // namespace drenchwick
