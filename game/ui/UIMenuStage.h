#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace drenchwick {

class IntSaveVariable;

// The stage the next run plays, on the main menu: "STAGE n", one-based.
class UIMenuStage : public engine::Component {
public:
    engine::Text* m_Label = nullptr;                 // designer-set
    IntSaveVariable* m_CurrentStageNumber = nullptr; // designer-set: zero-based, saved

    void Start() override;
};

} // namespace drenchwick
