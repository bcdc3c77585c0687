#pragma once

#include "game/data/EnvironmentTuning.h"
#include "game/enemies/EnemyTuning.h"
#include "game/upgrades/UpgradeCatalog.h"

#include <map>
#include <string>

namespace drenchwick {

class StageCollectionData;

// Everything the designer data gave the game, once loaded and checked.
struct GameContent {
    std::string directory;
    UpgradeCatalog upgrades;
    std::map<std::string, EnemyTuning> enemies;            // by template name
    std::map<std::string, EnvironmentTuning> environments; // by template name
    StageCollectionData* stages = nullptr;
};

} // namespace drenchwick
