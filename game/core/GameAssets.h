#pragma once

namespace engine {
class ResourceStore;
}

namespace drenchwick {

class BoolVariable;
class FloatVariable;
class IntSaveVariable;
class StageCollectionData;

// The shared data assets of the game, by role. Their names are fixed: the two saved
// integers keep their values in the preference store under these names.
struct GameAssets {
    static constexpr const char* kGamePaused = "GamePaused";
    static constexpr const char* kCurrentStageNumber = "CURRENT_STAGE_NUMBER";
    static constexpr const char* kTotalAttempts = "TOTAL_ATTEMPTS";
    static constexpr const char* kGlobalHPBonus = "GlobalHPBonus";
    static constexpr const char* kGlobalMovementBonus = "GlobalMovementBonus";
    static constexpr const char* kGlobalDamageBonus = "GlobalDamageBonus";
    static constexpr const char* kPlayerExperience = "PlayerExperience";
    static constexpr const char* kStageCollection = "StageCollection";
    // The highest saved stage number (zero-based): a million stages, far beyond any campaign.
    static constexpr int kMaxStageNumber = 999'999;

    BoolVariable* gamePaused = nullptr;
    IntSaveVariable* currentStageNumber = nullptr;
    IntSaveVariable* totalAttempts = nullptr;
    FloatVariable* globalHPBonus = nullptr;
    FloatVariable* globalMovementBonus = nullptr;
    FloatVariable* globalDamageBonus = nullptr;
    FloatVariable* playerExperience = nullptr;
    StageCollectionData* stageCollection = nullptr;

    static GameAssets From(engine::ResourceStore& resources); // made on first reference
};

} // namespace drenchwick
