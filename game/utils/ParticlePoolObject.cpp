#include "game/utils/ParticlePoolObject.h"

#include "engine/core/FrameTime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <cfloat>
#include <cmath>

namespace drenchwick {

void ParticlePoolObject::Start() {
    ParticleSystems.clear();
    GetGameObject().GetComponentsInChildren(ParticleSystems, true);
}

void ParticlePoolObject::OnEnable() {
    LastCheckTime = Time().Time();
    PauseUntilNextLook();
}

void ParticlePoolObject::Update() {
    if (Time().Time() - LastCheckTime < c_IntervalToCheck) {
        // Resumed a little early, on purpose. Once the wake time has passed, pausing again
        // would only bring it back next frame, so it keeps stepping until the look falls due.
        if (Time().PreciseTime() < NextLookWake()) {
            PauseUntilNextLook();
        }
        return;
    }
    LastCheckTime = Time().Time();
    for (const engine::ParticleSystem* emitter : ParticleSystems) {
        if (emitter->ParticleCount() > 0) {
            PauseUntilNextLook();
            return;
        }
    }
    ReturnToPool();
}

// Thousands of effects wait at once: between two looks they cost no step. They resume a
// little before the look is due, by more than the float rounding of the times compared,
// so the look itself still decides the frame and the effect parks exactly when it would.
double ParticlePoolObject::NextLookWake() const {
    const double early = 1e-3 + 4.0 * std::fabs(static_cast<double>(LastCheckTime)) * FLT_EPSILON;
    return static_cast<double>(LastCheckTime) + c_IntervalToCheck - early;
}

void ParticlePoolObject::PauseUntilNextLook() {
    PauseStepsUntil(NextLookWake());
}

// Parks the object only when this component alone was switched off.
void ParticlePoolObject::OnDisable() {
    ReturnToPool();
}

void ParticlePoolObject::Dispose() {
    GetTransform().SetParent(nullptr, true);
}

} // namespace drenchwick
