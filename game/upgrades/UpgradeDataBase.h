#pragma once

#include "engine/core/Event.h"
#include "engine/resources/DataAsset.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace drenchwick {

// Everything the player can improve: a title, an icon, a current level and per-level values.
// Run upgrades start at level 0 every run; permanent ones keep their level in the store.
class UpgradeDataBase : public engine::DataAsset {
public:
    enum class RarityLevel : std::int32_t { COMMON = 0, RARE = 1 };

    using DataAsset::DataAsset;

    engine::Event<> OnUpgraded;

    // [SECTION] Designer-set
    std::string m_Title;
    std::string m_IconName; // resource path of the icon picture
    bool m_UnlockedByDefault = true;

    // [SECTION] Overridable
    virtual int Level() const { return m_Level; }
    virtual void SetLevel(int level) { m_Level = level; }
    virtual bool IsAtMaxLevel() const = 0;
    virtual int ChanceToSort() const { return 0; }
    virtual RarityLevel Rarity() const { return RarityLevel::COMMON; }
    // The card text of the next level, in text the upgrade keeps until the next call.
    virtual std::string_view GetNextLevelBonusDescription() const { return {}; }
    virtual std::string UnlockKey() const;
    virtual bool IsUnlocked() const;
    virtual void Unlock(); // reaches the disk with the next flushing write

    const std::string& Title() const { return m_Title; }
    const std::string& Icon() const { return m_IconName; }
    bool IsNew() const { return Level() == 0; }
    void Upgrade(); // one level up, or an error line at the top level

protected:
    static std::string WithRoom(std::size_t n) {
        std::string s;
        s.reserve(n);
        return s;
    }
    mutable std::string m_Description = WithRoom(64); // a card text put together: room for the longest

private:
    const std::string& CachedUnlockKey() const; // made again only when the title changed

    int m_Level = 0;
    mutable std::string m_UnlockKey;
    mutable std::string m_UnlockKeyTitle;
    std::string m_LogLine = WithRoom(128); // its level-up line: room made with it, not at the first card
};

} // namespace drenchwick
