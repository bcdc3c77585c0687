#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class LabController;

// The laboratory's click: an item under the pointer goes onto a plate, or back to its shelf
// when it is on one. A click on the user interface is left to it.
class LabInput : public engine::Component {
public:
    float m_RayLength = 100.0f;
    engine::LayerMask m_ItemLayer;
    LabController* m_LabController = nullptr;

    // [SECTION] Lifecycle
    void Update() override;
};

} // namespace drenchwick
