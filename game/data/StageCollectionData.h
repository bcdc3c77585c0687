#pragma once

#include "engine/resources/DataAsset.h"

#include <vector>

namespace drenchwick {

class StageData;

// The stages in play order, indexed by the saved stage number (which wraps around the
// list), and the attempt counter of every stage number.
class StageCollectionData : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    static constexpr const char* ATTEMPTS_KEY = "ATTEMPTS_KEY_LEVEL{0}";
    static constexpr int kMaxAttempts = 1'000'000'000; // a count held there stops growing

    std::vector<StageData*> m_AllStages;

    StageData* GetStage(int stageNumber) const; // nullptr only for an empty list, which content checks forbid

    static int GetAttemptsForStage(int stageNumber);  // 0 to kMaxAttempts; beyond is a damaged save
    static void AddAttemptsForStage(int stageNumber); // flushed at once
};

} // namespace drenchwick
