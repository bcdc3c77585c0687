/*
 * Fills one GameContent by running the loaders in turn against a shared error list, then checks
 * what no single loader can see alone. Upgrades, enemies and environments are written into the
 * struct; the experience and stage loaders work through the resource store instead. Order matters:
 * the building check needs upgrades and environments in place, and the stage loader comes last
 * because it takes the upgrades and the environment and boss names gathered before it.
 */
#include "game/data/ContentLoader.h"

#include "engine/resources/ResourceStore.h"
#include "game/core/GameAssets.h"
#include "game/data/ContentErrors.h"
#include "game/data/EnvironmentContentLoader.h"
#include "game/data/ExperienceContentLoader.h"
#include "game/data/GameContent.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageContentLoader.h"
#include "game/enemies/EnemyContentLoader.h"
#include "game/upgrades/UpgradeContentLoader.h"
#include "game/upgrades/UpgradeDataBase.h"

#include <set>

namespace drenchwick {
namespace {

// Buildings name the upgrades they reward with; those must be run upgrades.
void CheckBuildingUpgrades(const GameContent& content, ContentErrors& errors) {
    const std::string file = content.directory + "/environments.json";
    for (const auto& [name, env] : content.environments) {
        for (std::size_t b = 0; b < env.buildings.size(); ++b) {
            const auto& upgrades = env.buildings[b].upgrades;
            for (std::size_t u = 0; u < upgrades.size(); ++u) {
                bool known = false;
                for (UpgradeDataBase* run : content.upgrades.allRun) {
                    known = known || run->Name() == upgrades[u];
                }
                // A name in `invalid` gets no error from here, though it is not among the run
                // upgrades.
                if (!known && !content.upgrades.invalid.count(upgrades[u])) {
                    errors.Add(file,
                               name + ".buildings[" + std::to_string(b) + "].upgrades[" + std::to_string(u) +
                                   "]",
                               "unknown run upgrade \"" + upgrades[u] + "\"");
                }
            }
        }
    }
}

} // namespace

void ContentLoader::Load(const std::string& contentDir, engine::ResourceStore& resources,
                         GameContent& content, ContentErrors& errors) {
    content.directory = contentDir;
    UpgradeContentLoader::Load(contentDir, resources, content.upgrades, errors);
    EnemyContentLoader::Load(contentDir, content.enemies, errors);
    EnvironmentContentLoader::Load(contentDir, content.environments, errors);
    ExperienceContentLoader::Load(contentDir, resources, errors);
    CheckBuildingUpgrades(content, errors);
    // Only the names go on to the stage loader, which gets no tuning values of environments or
    // enemies.
    std::set<std::string> environments;
    for (const auto& [name, env] : content.environments) {
        environments.insert(name);
    }
    std::set<std::string> bosses;
    for (const auto& [name, enemy] : content.enemies) {
        if (enemy.boss) {
            bosses.insert(name);
        }
    }
    // With no enemy loaded at all this stays silent, so an enemy file that gave nothing is not
    // also blamed for lacking a boss.
    if (!content.enemies.empty() && bosses.empty()) {
        errors.Add(contentDir + "/enemies.json", "",
                   "no enemy is a boss (a stage is won by the chest its last boss leaves)");
    }
    StageContentLoader::Load(contentDir, resources, content.upgrades, environments, bosses, errors);
    // Fetched after the stage loader has run, and also when errors were recorded, so the pointer
    // alone does not tell that the stages passed.
    content.stages = resources.Asset<StageCollectionData>(GameAssets::kStageCollection);
}

} // namespace drenchwick
