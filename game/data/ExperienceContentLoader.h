#pragma once

#include <string>

namespace engine {
class ResourceStore;
}

namespace drenchwick {

class ContentErrors;

// Reads the experience table (content/experience.json): cumulative thresholds from 0, rising.
class ExperienceContentLoader {
public:
    static constexpr const char* kAsset = "ExperienceTable";

    static void Load(const std::string& contentDir, engine::ResourceStore& resources, ContentErrors& errors);
};

} // namespace drenchwick
