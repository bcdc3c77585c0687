/*
 * Writes the label once, at Start, adding one to the stored number: 0 reads "STAGE 1".
 */
#include "game/ui/UIMenuStage.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/data/IntSaveVariable.h"

namespace drenchwick {

void UIMenuStage::Start() {
    if (m_Label && m_CurrentStageNumber) {
        m_Label->SetText(engine::Format("STAGE {0}", m_CurrentStageNumber->Value() + 1));
    }
}

} // namespace drenchwick
