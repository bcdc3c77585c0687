/*
 * Turns a wave's enemy kind into its template by looking up the kind's name in the store.
 */
#include "game/data/EnemyInfo.h"

#include "engine/resources/ResourceStore.h"

namespace drenchwick {

engine::Template EnemyInfo::Template(const engine::ResourceStore& resources) const {
    return resources.LoadTemplate(EnemyNameText(m_Enemy));
}

} // namespace drenchwick
