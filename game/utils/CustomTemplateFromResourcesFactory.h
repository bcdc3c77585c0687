/*
 * Makes objects from a resource path instead of a template; it keeps a bare pointer to the
 * container, which must outlive it.
 */
#pragma once

#include "game/utils/TemplateFromResourcesFactory.h"

namespace engine {
class DiContainer;
}

namespace drenchwick {

class CustomTemplateFromResourcesFactory : public TemplateFromResourcesFactory {
public:
    explicit CustomTemplateFromResourcesFactory(engine::DiContainer& container) : Container(&container) {}
    engine::GameObject* Create(const std::string& path) override;

    engine::DiContainer* Container;
};

} // namespace drenchwick
