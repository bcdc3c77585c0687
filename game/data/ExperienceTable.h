#pragma once

#include "engine/resources/DataAsset.h"

#include <vector>

namespace drenchwick {

// Cumulative experience needed for each level: entry i is the total at which level i + 1
// is reached. The first entry is 0, so a run starts at level 1; the count is the top level.
class ExperienceTable : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    std::vector<int> m_Level;

    int GetCurrentLevel(float experience) const;
    int GetNextLevelExperience(float experience) const;    // below the top level only
    int GetCurrentLevelExperience(float experience) const; // from level 1 only
    float GetRelativeExperience(float experience) const;
    bool IsAtMaxLevel(float experience) const;
};

} // namespace drenchwick
