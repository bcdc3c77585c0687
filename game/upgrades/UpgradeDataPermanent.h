#pragma once

#include "engine/prefs/PlayerPrefs.h"
#include "game/upgrades/UpgradeData.h"

namespace drenchwick {

// A bought upgrade: its level lives in the preference store under the asset's name and
// every change is flushed at once. A stored level outside the level table is a damaged save:
// it is discarded and reads 0.
template <class TItem> class UpgradeDataPermanent : public UpgradeData<TItem> {
public:
    using UpgradeData<TItem>::UpgradeData;

    static constexpr int kMaxLevel = 1000; // the bound while no level table is loaded yet

    int Level() const override {
        return engine::PlayerPrefs::GetInt(this->Name(), 0, 0,
                                           this->m_Levels.empty() ? kMaxLevel : this->TopLevel());
    }
    void SetLevel(int level) override {
        engine::PlayerPrefs::SetInt(this->Name(), level);
        engine::PlayerPrefs::Save();
    }
    std::string UnlockKey() const override { return "Permanent" + UpgradeDataBase::UnlockKey(); }
};

} // namespace drenchwick
