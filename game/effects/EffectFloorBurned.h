#pragma once

#include "game/utils/PoolableComponent.h"

#include <memory>

namespace engine {
class Material;
}

namespace drenchwick {

class BoolVariable;

// A scorch mark on the floor: a pooled decal that a fire trail fades in, and that fades away
// on its own clock some time later.
class EffectFloorBurned : public PoolableComponent {
public:
    static constexpr const char* c_Alpha = "_alpha";

    // [SECTION] Designer-set
    float m_DelayToDecay = 6.0f; // seconds at full strength before it starts to fade
    float m_DecayFactor = 0.25f; // alpha lost per second while fading
    BoolVariable* m_GamePaused = nullptr;

    // [SECTION] State
    std::shared_ptr<engine::Material> Material; // its renderer's own copy
    float TimeSinceSpawned = 0.0f;              // unpaused seconds since activation

    float Amount() const { return m_Amount; }
    void SetAmount(float value); // at or below 0 the mark goes back to the pool
    void ChangeAlpha(float amount) { SetAmount(amount); }

    // [SECTION] Lifecycle
    void Awake() override;
    void MadeAhead() override;
    void OnEnable() override;
    void Update() override;

private:
    void TakeMaterial(); // its own copy, to fade alone
    float m_Amount = 1.0f;
};

} // namespace drenchwick
