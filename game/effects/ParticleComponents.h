#pragma once

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace drenchwick {

// An emitter's authored settings, kept so a flame can follow its owner's life.
struct ParticleComponents {
    float InitialEmissionRate = 0.0f;
    float InitialStartSizeMin = 0.0f;
    float InitialStartSizeMax = 0.0f;
    float InitialGravityModifier = 0.0f;

    static ParticleComponents Record(const engine::ParticleSystem& emitter);
    // Every emitter emits, sizes and rises at `t` (0..1) of what was recorded for it.
    static void ScaleAll(const std::vector<engine::ParticleSystem*>& emitters,
                         const std::vector<ParticleComponents>& recorded, float t);
};

} // namespace drenchwick
