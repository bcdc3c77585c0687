#pragma once

#include "game/enemies/EnemyTuning.h"

#include <map>
#include <string>

namespace drenchwick {

class ContentErrors;

// Reads the designer values of every enemy template (content/enemies.json). Each member of
// the wave data's enemy list must be there; other templates (a fire trail) may be added.
class EnemyContentLoader {
public:
    static constexpr const char* kBuildingFire = "BuildingFire"; // the values of the fires on buildings

    static void Load(const std::string& contentDir, std::map<std::string, EnemyTuning>& out,
                     ContentErrors& errors);
};

} // namespace drenchwick
