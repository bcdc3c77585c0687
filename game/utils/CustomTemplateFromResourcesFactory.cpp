/*
 * Loads the template stored under a path and instantiates it through the container; a path without
 * one logs an error and returns null, which callers must allow for.
 */
#include "game/utils/CustomTemplateFromResourcesFactory.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"

namespace drenchwick {

engine::GameObject* CustomTemplateFromResourcesFactory::Create(const std::string& path) {
    engine::Template source = Container->App().Resources().LoadTemplate(path);
    if (!source) {
        engine::Log::Error("[CustomTemplateFromResourcesFactory] No template is stored under \"" + path +
                           "\"");
        return nullptr;
    }
    return Container->Instantiate(source);
}

} // namespace drenchwick
