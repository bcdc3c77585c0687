/*
 * Hands the container both template factories, each built around that same container, so that code
 * resolving TemplateFromResourcesFactory or TemplateFactory gets the game's custom kind.
 */
#include "game/core/SpawnInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/utils/CustomTemplateFactory.h"
#include "game/utils/CustomTemplateFromResourcesFactory.h"

#include <memory>

namespace drenchwick {

void SpawnInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindOwned<TemplateFromResourcesFactory>(
        std::make_unique<CustomTemplateFromResourcesFactory>(container));
    container.BindOwned<TemplateFactory>(std::make_unique<CustomTemplateFactory>(container));
}

} // namespace drenchwick
