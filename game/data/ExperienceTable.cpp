/*
 * Answers level questions by counting the thresholds a total has reached; the other methods build
 * on that count.
 */
#include "game/data/ExperienceTable.h"

namespace drenchwick {

// With thresholds 0, 10 and 25, a total of 12 reaches two of them and gives level 2. A negative
// total or an empty table gives 0.
int ExperienceTable::GetCurrentLevel(float experience) const {
    int level = 0;
    for (int threshold : m_Level) {
        if (static_cast<float>(threshold) <= experience) {
            ++level;
        }
    }
    return level;
}

// Callers check the level first; out of the table these hold at its ends instead of reading past them.
int ExperienceTable::GetNextLevelExperience(float experience) const {
    int level = GetCurrentLevel(experience);
    if (m_Level.empty()) {
        return 0;
    }
    // Levels count from 1 and entries from 0, so the level itself indexes the next threshold:
    // level 2 reads entry 2, which is 25.
    return m_Level[static_cast<std::size_t>(level < static_cast<int>(m_Level.size()) ? level
                                                                                     : m_Level.size() - 1)];
}

int ExperienceTable::GetCurrentLevelExperience(float experience) const {
    int level = GetCurrentLevel(experience);
    return level >= 1 ? m_Level[static_cast<std::size_t>(level - 1)] : 0;
}

// Progress within the level: 12 minus the 10 that began level 2 leaves 2.
float ExperienceTable::GetRelativeExperience(float experience) const {
    return experience - static_cast<float>(GetCurrentLevelExperience(experience));
}

// An empty table counts as being at the top, since both sides are 0.
bool ExperienceTable::IsAtMaxLevel(float experience) const {
    return GetCurrentLevel(experience) == static_cast<int>(m_Level.size());
}

} // namespace drenchwick
