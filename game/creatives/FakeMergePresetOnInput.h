#pragma once

#include "game/creatives/FakeMergeOnInput.h"

namespace drenchwick {

// Merges targets chosen beforehand.
class FakeMergePresetOnInput : public FakeMergeOnInput {
public:
    std::vector<engine::Transform*> m_Targets;

    void InputPressed() override;
};

} // namespace drenchwick
