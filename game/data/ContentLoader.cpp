#include "game/data/ContentLoader.h"

#include "engine/resources/ResourceStore.h"
#include "game/core/GameAssets.h"
#include "game/data/ContentErrors.h"
#include "game/data/EnvironmentContentLoader.h"
#include "game/data/GameContent.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageContentLoader.h"
#include "game/enemies/EnemyContentLoader.h"
#include "game/upgrades/UpgradeContentLoader.h"

#include <set>

namespace drenchwick {

void ContentLoader::Load(const std::string& contentDir, engine::ResourceStore& resources, GameContent& content,
                         ContentErrors& errors) {
    content.directory = contentDir;
    UpgradeContentLoader::Load(contentDir, resources, content.upgrades, errors);
    EnemyContentLoader::Load(contentDir, content.enemies, errors);
    EnvironmentContentLoader::Load(contentDir, content.environments, errors);
    std::set<std::string> environments;
    for (const auto& [name, env] : content.environments) {
        environments.insert(name);
    }
    StageContentLoader::Load(contentDir, resources, content.upgrades, environments, errors);
    content.stages = resources.Asset<StageCollectionData>(GameAssets::kStageCollection);
}

} // namespace drenchwick
