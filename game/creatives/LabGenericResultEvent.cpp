/*
 * Relays the controller's result event to this component's own. Start subscribes and OnDestroy
 * removes the same pair, so the event keeps no handler for a destroyed component; m_LabController
 * must be set before Start runs.
 */
#include "game/creatives/LabGenericResultEvent.h"

#include "game/creatives/LabController.h"

namespace drenchwick {

void LabGenericResultEvent::Start() {
    if (m_LabController) {
        m_LabController->OnShowResult.Add(this, &LabGenericResultEvent::ShowResult);
    }
}

void LabGenericResultEvent::OnDestroy() {
    if (m_LabController) {
        m_LabController->OnShowResult.Remove(this, &LabGenericResultEvent::ShowResult);
    }
}

void LabGenericResultEvent::ShowResult() {
    OnShowResult.Raise();
}

} // namespace drenchwick
