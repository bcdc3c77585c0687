#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace drenchwick {

// Creates a new scene object from the template stored under a resource path, with the
// scene's references injected.
class TemplateFromResourcesFactory {
public:
    virtual ~TemplateFromResourcesFactory() = default;
    virtual engine::GameObject* Create(const std::string& path) = 0;
};

} // namespace drenchwick
