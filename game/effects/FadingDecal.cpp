/*
 * Ages a decal each frame, lowers its alpha to match and returns it to the pool at the end of its
 * lifetime.
 */
#include "game/effects/FadingDecal.h"

#include "engine/core/FrameTime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void FadingDecal::Start() {
    TakeMaterial();
}

void FadingDecal::MadeAhead() {
    TakeMaterial();
}

void FadingDecal::TakeMaterial() {
    if (auto* renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
        m_Material = renderer->GetMaterial();
    }
}

void FadingDecal::OnEnable() {
    // A reused decal still holds its old age and would go straight back to the pool without this.
    m_Age = 0.0f;
}

void FadingDecal::Update() {
    m_Age += Time().DeltaTime();
    if (m_Material) {
        // With a lifetime of 2, age 0.5 gives alpha 0.75. The clamp absorbs the last frame's
        // overshoot.
        m_Material->SetFloat("_alpha", engine::Clamp01(1.0f - m_Age / m_Lifetime));
    }
    if (m_Age >= m_Lifetime) {
        ReturnToPool();
    }
}

} // namespace drenchwick
