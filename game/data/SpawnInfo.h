#pragma once

#include "game/data/BonusInfo.h"
#include "game/data/EnemyInfo.h"

#include <vector>

namespace drenchwick {

// One wave: its delay after the previous wave, the bonuses it adds and its enemies.
struct SpawnInfo {
    float m_TimeToSpawn = 0.0f;
    std::vector<drenchwick::BonusInfo> m_BonusInfos;
    std::vector<EnemyInfo> m_EnemiesToSpawn;

    float TimeToSpawn() const { return m_TimeToSpawn; }
    const std::vector<drenchwick::BonusInfo>& BonusInfo() const { return m_BonusInfos; }
    const std::vector<EnemyInfo>& EnemiesToSpawn() const { return m_EnemiesToSpawn; }
};

} // namespace drenchwick
