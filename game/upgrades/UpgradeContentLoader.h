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
    static void Load(const std::string& contentDir, engine::ResourceStore& resources, UpgradeCatalog& catalog,
                     ContentErrors& errors);
};

} // namespace drenchwick
