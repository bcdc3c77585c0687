#include "game/utils/ParticlePoolObject.h"

#include "engine/core/FrameTime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void ParticlePoolObject::Start() {
    ParticleSystems.clear();
    GetGameObject().GetComponentsInChildren(ParticleSystems, true);
}

void ParticlePoolObject::OnEnable() {
    LastCheckTime = Time().Time();
}

void ParticlePoolObject::Update() {
    if (Time().Time() - LastCheckTime < c_IntervalToCheck) {
        return;
    }
    LastCheckTime = Time().Time();
    for (const engine::ParticleSystem* emitter : ParticleSystems) {
        if (emitter->ParticleCount() > 0) {
            return;
        }
    }
    ReturnToPool();
}

// Parks the object only when this component alone was switched off.
void ParticlePoolObject::OnDisable() {
    ReturnToPool();
}

void ParticlePoolObject::Dispose() {
    GetTransform().SetParent(nullptr, true);
}

} // namespace drenchwick
