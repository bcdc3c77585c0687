#pragma once

#include "game/upgrades/UpgradeDataBase.h"

#include <string>
#include <vector>

namespace drenchwick {

// Base record of the per-level values.
struct UpgradeDataItem {};

// An upgrade with a table of per-level values: entry k holds the values at level k, so a
// table of n entries allows levels 0 to n - 1.
template <class TItem> class UpgradeData : public UpgradeDataBase {
public:
    using UpgradeDataBase::UpgradeDataBase;

    std::vector<TItem> m_Levels;

    // Levels outside the table (only possible with damaged saves) read the nearest entry.
    const TItem& CurrentBonus() const { return At(Level()); }
    const TItem& NextBonus() const { return At(static_cast<long long>(Level()) + 1); }
    bool IsAtMaxLevel() const override { return Level() >= TopLevel(); }
    int TopLevel() const { return m_Levels.empty() ? 0 : static_cast<int>(m_Levels.size()) - 1; }
    std::string_view GetNextLevelBonusDescription() const override {
        if (IsAtMaxLevel()) {
            return {};
        }
        return GetNextLevelBonusDescription(NextBonus(), CurrentBonus());
    }
    virtual std::string_view GetNextLevelBonusDescription(const TItem&, const TItem&) const { return {}; }

private:
    const TItem& At(long long level) const {
        static const TItem s_Empty{};
        if (m_Levels.empty()) {
            return s_Empty;
        }
        long long last = static_cast<long long>(m_Levels.size()) - 1;
        return m_Levels[static_cast<std::size_t>(level < 0 ? 0 : (level > last ? last : level))];
    }
};

} // namespace drenchwick
