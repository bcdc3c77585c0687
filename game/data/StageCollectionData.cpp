/*
 * Picks a stage by wrapping its number around the list, and counts attempts in the preference
 * store under the unwrapped number.
 */
#include "game/data/StageCollectionData.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace drenchwick {

StageData* StageCollectionData::GetStage(int stageNumber) const {
    if (m_AllStages.empty()) {
        engine::Log::Error("[StageCollectionData] The stage list is empty");
        return nullptr;
    }
    int count = static_cast<int>(m_AllStages.size());
    // C++ remainders keep the dividend's sign, hence the added count. With 3 stages, 7 gives 1,
    // and -1 gives -1, then 2.
    int index = ((stageNumber % count) + count) % count;
    return m_AllStages[static_cast<std::size_t>(index)];
}

int StageCollectionData::GetAttemptsForStage(int stageNumber) {
    return engine::PlayerPrefs::GetInt(engine::Format(ATTEMPTS_KEY, stageNumber), 0, 0, kMaxAttempts);
}

void StageCollectionData::AddAttemptsForStage(int stageNumber) {
    int attempts = GetAttemptsForStage(stageNumber);
    // Testing before adding keeps the stored count within the range the getter accepts.
    engine::PlayerPrefs::SetInt(engine::Format(ATTEMPTS_KEY, stageNumber),
                                attempts < kMaxAttempts ? attempts + 1 : kMaxAttempts);
    engine::PlayerPrefs::Save();
}

} // namespace drenchwick
