/*
 * Advances a fractional frame position by speed times frame time, and swaps the renderer's mesh
 * only when the whole part changes. Awake finds that renderer, each activation rewinds to the
 * start frame, and Update plays on from there.
 */
#include "game/utils/MeshAnimator.h"

#include "engine/core/FrameTime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace drenchwick {

void MeshAnimator::Awake() {
    MeshFilter = GetComponent<engine::MeshRenderer>();
}

void MeshAnimator::OnEnable() {
    CurrentFrame = static_cast<float>(m_StartFrame);
    if (!m_MeshesSequence.empty() && m_StartFrame >= 0) {
        Show(static_cast<std::size_t>(m_StartFrame));
    }
    OnStart.Raise();
}

void MeshAnimator::Start() {
    if (m_MeshesSequence.empty()) {
        SetEnabled(false); // nothing to flip through
    }
}

void MeshAnimator::Update() {
    if (m_MeshesSequence.empty()) {
        return;
    }
    auto previous = static_cast<long>(std::floor(CurrentFrame));
    CurrentFrame += m_Speed * Time().DeltaTime();
    auto index = static_cast<long>(std::floor(CurrentFrame));
    if (index >= static_cast<long>(m_MeshesSequence.size())) {
        OnFinish.Raise();
        if (!m_Loop) {
            return; // the last frame stays
        }
        // The overshoot is dropped, not carried over: with 4 meshes, 4.3 becomes 0, not 0.3.
        CurrentFrame = 0.0f;
        index = 0;
    }
    if (index != previous) {
        Show(static_cast<std::size_t>(index));
    }
}

void MeshAnimator::Show(std::size_t index) {
    // A start frame past the end of the list gets here too and leaves the current mesh.
    if (MeshFilter && index < m_MeshesSequence.size()) {
        MeshFilter->SetMesh(m_MeshesSequence[index]);
    }
}

} // namespace drenchwick
