#pragma once

#include "engine/input/InputState.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

namespace drenchwick {

class TemplateFactory;

// Creates an instance of a template where this object stands, on a key; the instance
// receives the scene's references like any other.
class SpawnOnInput : public engine::Component {
public:
    engine::Key m_SpawnKey = engine::Key::E;
    engine::Template m_TemplateToSpawn;
    TemplateFactory* m_Factory = nullptr;

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Update() override;
};

} // namespace drenchwick
