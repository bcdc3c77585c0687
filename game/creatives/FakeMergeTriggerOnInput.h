#pragma once

#include "engine/physics/LayerMask.h"
#include "game/creatives/FakeMergeOnInput.h"

namespace drenchwick {

// Merges whatever stands on the target layer within a radius of the merge point.
class FakeMergeTriggerOnInput : public FakeMergeOnInput {
public:
    float m_Radius = 3.0f;
    engine::LayerMask m_TargetLayer;

    void InputPressed() override;
};

} // namespace drenchwick
