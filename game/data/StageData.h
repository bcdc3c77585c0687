/*
 * Ties a stage's waves to its experience rate, upgrade chances and clear reward.
 * StageContentLoader fills the public fields, and game code can read them through the getters.
 */
#pragma once

#include "engine/resources/DataAsset.h"
#include "game/data/UpgradeChanceModifier.h"

#include <vector>

namespace drenchwick {

class SpawnData;
class UpgradeDataBase;

class StageData : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    // Points to a separate asset and is not deleted here.
    SpawnData* m_SpawnData = nullptr;
    float m_ExperienceRate = 1.0f;
    std::vector<UpgradeChanceModifier> m_UpgradeChance;
    // Null when clearing the stage unlocks nothing.
    UpgradeDataBase* m_UpgradeUnlockAfterClear = nullptr; // optional

    SpawnData* GetSpawnData() const { return m_SpawnData; }
    float ExperienceRate() const { return m_ExperienceRate; }
    const std::vector<UpgradeChanceModifier>& UpgradeChance() const { return m_UpgradeChance; }
    UpgradeDataBase* UpgradeUnlockAfterClear() const { return m_UpgradeUnlockAfterClear; }
};

} // namespace drenchwick
