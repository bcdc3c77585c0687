/*
 * Makes objects by handing the template to the container, which does the instantiating.
 */
#include "game/utils/CustomTemplateFactory.h"

#include "engine/di/DiContainer.h"

namespace drenchwick {

engine::GameObject* CustomTemplateFactory::Create(const engine::Template& source) {
    return Container->Instantiate(source);
}

} // namespace drenchwick
