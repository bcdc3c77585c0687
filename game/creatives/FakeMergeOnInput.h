#pragma once

#include "engine/input/InputState.h"
#include "game/creatives/FakeMerge.h"

namespace drenchwick {

// A merge started by a key; the kinds below say what merges.
class FakeMergeOnInput : public FakeMerge {
public:
    engine::Key m_MergeKey = engine::Key::M;
    engine::Template m_Result;

    const engine::Template& Result() const { return m_Result; }
    virtual void InputPressed() {}

    // [SECTION] Lifecycle
    void Update() override;
};

} // namespace drenchwick
