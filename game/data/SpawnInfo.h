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

    int EnemyCount() const { // the wave's enemies of every kind together
        int n = 0;
        for (const EnemyInfo& e : m_EnemiesToSpawn) {
            n += e.Quantity();
        }
        return n;
    }
};

} // namespace drenchwick
