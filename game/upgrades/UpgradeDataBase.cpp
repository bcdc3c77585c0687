/*
 * Keeps the unlock flag in the player preferences and moves an upgrade up one level at a time.
 */
#include "game/upgrades/UpgradeDataBase.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace drenchwick {

std::string UpgradeDataBase::UnlockKey() const {
    return "Upgrade_" + m_Title + "_Unlocked";
}

// UnlockKey is virtual, so the cached text includes a subclass's prefix: a run upgrade titled Hose
// gets "TemporaryUpgrade_Hose_Unlocked".
const std::string& UpgradeDataBase::CachedUnlockKey() const {
    if (m_UnlockKey.empty() || m_UnlockKeyTitle != m_Title) {
        m_UnlockKey = UnlockKey();
        m_UnlockKeyTitle = m_Title;
    }
    return m_UnlockKey;
}

bool UpgradeDataBase::IsUnlocked() const {
    return engine::PlayerPrefs::GetInt(CachedUnlockKey(), m_UnlockedByDefault ? 1 : 0) == 1;
}

void UpgradeDataBase::Unlock() {
    engine::PlayerPrefs::SetInt(CachedUnlockKey(), 1);
}

void UpgradeDataBase::Upgrade() {
    if (IsAtMaxLevel()) {
        engine::Log::Error(Name() + " is already at Max Level");
        return;
    }
    SetLevel(Level() + 1);
    // Raised after SetLevel, so listeners that ask for the level get the new one.
    OnUpgraded.Raise();
    engine::FormatInto(m_LogLine, "{0} Upgraded. Current Level {1}.", Name(), Level());
    engine::Log::Info(m_LogLine);
}

} // namespace drenchwick
