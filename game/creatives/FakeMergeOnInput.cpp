/*
 * Calls InputPressed once per press; derived classes override it to choose targets.
 */
#include "game/creatives/FakeMergeOnInput.h"

namespace drenchwick {

void FakeMergeOnInput::Update() {
    if (Input().GetKeyDown(m_MergeKey)) {
        InputPressed();
    }
}

} // namespace drenchwick
