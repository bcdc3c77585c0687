#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class LabController;

// Hands the laboratory's shown result on to reactions set up with the scene.
class LabGenericResultEvent : public engine::Component {
public:
    LabController* m_LabController = nullptr;
    engine::Event<> OnShowResult;

    // [SECTION] Lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    void ShowResult();
};

} // namespace drenchwick
