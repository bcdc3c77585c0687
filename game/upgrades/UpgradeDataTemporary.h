#pragma once

#include "game/upgrades/UpgradeData.h"

namespace drenchwick {

// A run upgrade: offered on cards, weighted by its chance, level kept in memory.
template <class TItem> class UpgradeDataTemporary : public UpgradeData<TItem> {
public:
    using UpgradeData<TItem>::UpgradeData;
    using RarityLevel = UpgradeDataBase::RarityLevel;

    int m_ChanceToSort = 1;
    RarityLevel m_Rarity = RarityLevel::COMMON;

    int ChanceToSort() const override { return m_ChanceToSort; }
    RarityLevel Rarity() const override { return m_Rarity; }
    std::string UnlockKey() const override { return "Temporary" + UpgradeDataBase::UnlockKey(); }
};

} // namespace drenchwick
