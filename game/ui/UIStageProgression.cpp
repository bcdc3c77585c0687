/*
 * Shows the stage number once and then, each frame, the share of the stage's time that has passed,
 * both read from the injected spawn controller. Without a controller it does nothing.
 */
#include "game/ui/UIStageProgression.h"

#include "engine/core/TextFormat.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SpawnController.h"

namespace drenchwick {

void UIStageProgression::Inject(engine::DiContainer& container) {
    m_SpawnController = container.Resolve<SpawnController>();
}

void UIStageProgression::Start() {
    if (!m_SpawnController) {
        return;
    }
    if (m_StageLabel) {
        // The stored number counts from 0.
        m_StageLabel->SetText(engine::Format("STAGE {0}", m_SpawnController->CurrentStageNumber() + 1));
    }
    // Replaces any total set through SetTotalGameTime before the start.
    m_TotalGameTime = m_SpawnController->TotalStageTime();
}

void UIStageProgression::Update() {
    if (!m_SpawnController) {
        return;
    }
    float time = m_SpawnController->GameTime();
    if (m_Fill) {
        // 30 of 120 seconds fills 0.25; a total of zero counts as full, which avoids the division.
        m_Fill->SetFillAmount(m_TotalGameTime > 0.0f ? time / m_TotalGameTime : 1.0f);
    }
    if (time >= m_TotalGameTime) {
        GetGameObject().SetActive(false);
    }
}

} // namespace drenchwick
