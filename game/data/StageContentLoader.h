#pragma once

#include <set>
#include <string>

namespace engine {
class ResourceStore;
}

namespace drenchwick {

class ContentErrors;
struct UpgradeCatalog;

// Reads the stage list (content/stages.json) and every stage file it names into the
// stage collection asset, checking waves, bonuses, enemies and upgrade names.
class StageContentLoader {
public:
    static constexpr int kMaxWaveEnemies = 200; // the most enemies in play

    // `bosses`: the enemy names whose death can end a stage; one must come in the waves.
    static void Load(const std::string& contentDir, engine::ResourceStore& resources,
                     const UpgradeCatalog& upgrades, const std::set<std::string>& environments,
                     const std::set<std::string>& bosses, ContentErrors& errors);
};

} // namespace drenchwick
