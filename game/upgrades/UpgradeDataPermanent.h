#pragma once

#include "engine/prefs/PlayerPrefs.h"
#include "game/upgrades/UpgradeData.h"

#include <cstdint>

namespace drenchwick {

// A bought upgrade: its level lives in the preference store under the asset's name and
// every change is flushed at once. A stored level below 0 or beyond any table is a damaged
// save: it is discarded and reads 0. A level past this table's top (a table made shorter)
// reads as the top level, so nothing bought is lost.
template <class TItem> class UpgradeDataPermanent : public UpgradeData<TItem> {
public:
    using UpgradeData<TItem>::UpgradeData;

    static constexpr int kMaxLevel = 1000;

    int Level() const override {
        // Looked up again only when the store may have changed: weapons ask every frame.
        const std::uint64_t revision = engine::PlayerPrefs::Revision();
        if (revision == 0 || revision != m_StoredAt) {
            m_Stored = engine::PlayerPrefs::GetInt(this->Name(), 0, 0, kMaxLevel);
            m_StoredAt = revision;
        }
        const int level = m_Stored;
        return this->m_Levels.empty() || level <= this->TopLevel() ? level : this->TopLevel();
    }
    void SetLevel(int level) override {
        engine::PlayerPrefs::SetInt(this->Name(), level);
        engine::PlayerPrefs::Save();
    }
    std::string UnlockKey() const override { return "Permanent" + UpgradeDataBase::UnlockKey(); }

private:
    mutable int m_Stored = 0;             // the stored level as last read
    mutable std::uint64_t m_StoredAt = 0; // the store's revision then; 0: never read
};

} // namespace drenchwick
