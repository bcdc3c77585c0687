#pragma once

#include <string>

namespace engine {
class ResourceStore;
}

namespace drenchwick {

class ContentErrors;
struct UpgradeCatalog;

// Reads the upgrade assets (content/upgrades/run.json, content/upgrades/permanent.json)
// and their roles in the game (content/upgrades.json) into the resource store.
class UpgradeContentLoader {
public:
    static constexpr int kMaxChance =
        100; // a draw weight, and a stage's change of one; the pool holds that many
    static constexpr int kMaxLevels = 100; // levels of one upgrade
    static constexpr int kMaxCount =
        20; // projectiles, bombs, fairies, revives: each one is an object in play

    static void Load(const std::string& contentDir, engine::ResourceStore& resources, UpgradeCatalog& catalog,
                     ContentErrors& errors);
};

} // namespace drenchwick
