/*
 * Implements the template factory over a container it points to but does not own, so the container
 * must outlive it.
 */
#pragma once

#include "game/utils/TemplateFactory.h"

namespace engine {
class DiContainer;
}

namespace drenchwick {

class CustomTemplateFactory : public TemplateFactory {
public:
    explicit CustomTemplateFactory(engine::DiContainer& container) : Container(&container) {}
    engine::GameObject* Create(const engine::Template& source) override;

    engine::DiContainer* Container;
};

} // namespace drenchwick
