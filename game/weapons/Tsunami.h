#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace drenchwick {

// The tsunami's wave: rises at the player's position and sweeps outward, its trigger growing
// with it, then waits for its spray to die out before it leaves.
class Tsunami : public engine::Component {
public:
    static constexpr float c_ParticleCheckInterval = 0.2f; // seconds between looks at the spray

    // [SECTION] Designer-set
    engine::Transform* m_Target = nullptr; // what grows and rises; its own transform when unset
    engine::AnimationCurve m_XZCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve m_YCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve m_YPosCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float m_Duration = 1.0f;  // seconds of the sweep
    float m_MaxRadius = 8.0f; // horizontal scale at the end of the sweep
    engine::ParticleSystem* m_Particles = nullptr;

    bool Sweeping() const { return m_Sweeping; }

    void Play();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Animate();

    engine::Collider* m_Collider = nullptr;
    std::vector<engine::ParticleSystem*> m_Emitters; // reused from wave to wave
    bool m_Sweeping = false;
};

} // namespace drenchwick
