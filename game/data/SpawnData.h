#pragma once

#include "engine/resources/DataAsset.h"
#include "engine/resources/Template.h"
#include "game/data/SpawnInfo.h"

#include <string>
#include <vector>

namespace engine {
class ResourceStore;
}

namespace drenchwick {

// A stage's environment and waves, and the infinity wave repeated while a boss lives
// (a delay of 0 means the stage has none).
class SpawnData : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    std::string m_EnvironmentTemplateName;
    std::vector<SpawnInfo> m_SpawnInfos;
    SpawnInfo m_InfinityWave;

    const std::string& EnvironmentTemplateName() const { return m_EnvironmentTemplateName; }
    engine::Template EnvironmentTemplate(const engine::ResourceStore& resources) const;
    const std::vector<SpawnInfo>& SpawnInfos() const { return m_SpawnInfos; }
    const SpawnInfo& InfinityWave() const { return m_InfinityWave; }
};

} // namespace drenchwick
