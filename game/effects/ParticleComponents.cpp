/*
 * Copies an emitter's starting values, then drives a list of emitters at a fraction of them.
 */
#include "game/effects/ParticleComponents.h"

#include "engine/render/ParticleSystem.h"

namespace drenchwick {

ParticleComponents ParticleComponents::Record(const engine::ParticleSystem& emitter) {
    ParticleComponents c;
    c.InitialEmissionRate = emitter.EmissionRate();
    c.InitialStartSizeMin = emitter.StartSizeMin();
    c.InitialStartSizeMax = emitter.StartSizeMax();
    c.InitialGravityModifier = emitter.GravityModifier();
    return c;
}

// The lists pair up by index, and the loop stops at the shorter one. Scaling works from the
// recorded values, not the current ones, so repeated calls don't compound: a recorded rate of 30
// at t 0.5 is 15 each time.
void ParticleComponents::ScaleAll(const std::vector<engine::ParticleSystem*>& emitters,
                                  const std::vector<ParticleComponents>& recorded, float t) {
    for (std::size_t i = 0; i < emitters.size() && i < recorded.size(); ++i) {
        engine::ParticleSystem* e = emitters[i];
        const ParticleComponents& r = recorded[i];
        e->SetEmissionRate(t * r.InitialEmissionRate);
        e->SetStartSize(t * r.InitialStartSizeMin, t * r.InitialStartSizeMax);
        e->SetGravityModifier(t * r.InitialGravityModifier);
    }
}

} // namespace drenchwick
