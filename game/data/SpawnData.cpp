/*
 * Turns the stored environment name into a template through the given resource store on each call.
 */
#include "game/data/SpawnData.h"

#include "engine/resources/ResourceStore.h"

namespace drenchwick {

engine::Template SpawnData::EnvironmentTemplate(const engine::ResourceStore& resources) const {
    return resources.LoadTemplate(m_EnvironmentTemplateName);
}

} // namespace drenchwick
