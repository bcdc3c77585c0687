/*
 * Takes its material when made, then on each activation returns to full strength, waits, and fades
 * until SetAmount() sends it back to the pool.
 */
#include "game/effects/EffectFloorBurned.h"

#include "engine/core/FrameTime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"

namespace drenchwick {

void EffectFloorBurned::Awake() {
    TakeMaterial();
}

void EffectFloorBurned::MadeAhead() {
    TakeMaterial();
}

void EffectFloorBurned::TakeMaterial() {
    if (auto* renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
        Material = renderer->GetMaterial();
    }
}

void EffectFloorBurned::OnEnable() {
    SetAmount(1.0f);
    TimeSinceSpawned = 0.0f;
}

void EffectFloorBurned::Update() {
    if (m_GamePaused && m_GamePaused->Value()) {
        return;
    }
    TimeSinceSpawned += Time().DeltaTime();
    // With the default values the mark holds for 6 seconds, then loses 0.25 a second, so it is
    // gone after about 10 unpaused seconds.
    if (TimeSinceSpawned >= m_DelayToDecay) {
        SetAmount(Amount() - m_DecayFactor * Time().DeltaTime());
    }
}

void EffectFloorBurned::SetAmount(float value) {
    m_Amount = value;
    // Without a material the amount still counts down, so the mark reaches the pool all the same.
    if (Material) {
        Material->SetFloat(c_Alpha, value);
    }
    if (value <= 0.0f) {
        ReturnToPool();
    }
}

} // namespace drenchwick
