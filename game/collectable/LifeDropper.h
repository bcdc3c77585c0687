#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class TemplateFactory;

// On every enemy: may drop a life pickup where it was put out.
class LifeDropper : public engine::Component {
public:
    float m_ChanceToDrop = 0.05f;         // designer-set
    engine::Template m_LifeDrop;          // designer-set
    TemplateFactory* m_Factory = nullptr; // injected

    void Inject(engine::DiContainer& container) override;
    void TryToDropLife();
};

} // namespace drenchwick
