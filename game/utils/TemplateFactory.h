#pragma once

#include "engine/resources/Template.h"

namespace engine {
class GameObject;
}

namespace drenchwick {

// Creates a new scene object from a template, with the scene's references injected.
class TemplateFactory {
public:
    virtual ~TemplateFactory() = default;
    virtual engine::GameObject* Create(const engine::Template& source) = 0;
};

} // namespace drenchwick
