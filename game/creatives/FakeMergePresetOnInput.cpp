/*
 * Passes the same stored list to BeginMerge at every press.
 */
#include "game/creatives/FakeMergePresetOnInput.h"

namespace drenchwick {

void FakeMergePresetOnInput::InputPressed() {
    BeginMerge(m_Targets, m_Result);
}

} // namespace drenchwick
