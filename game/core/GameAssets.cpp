/*
 * Gathers the shared data assets into one struct, looked up by their fixed names. Callers get
 * pointers to the assets, not copies of their values.
 */
#include "game/core/GameAssets.h"

#include "engine/resources/ResourceStore.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"

namespace drenchwick {

GameAssets GameAssets::From(engine::ResourceStore& resources) {
    GameAssets a;
    a.gamePaused = resources.Asset<BoolVariable>(kGamePaused);
    a.currentStageNumber = resources.Asset<IntSaveVariable>(kCurrentStageNumber);
    a.totalAttempts = resources.Asset<IntSaveVariable>(kTotalAttempts);
    // Repeated on every call, so the range is in force for whoever fetches the assets first. Stage
    // numbers run from 0 to 999,999.
    a.currentStageNumber->SetRange(0, kMaxStageNumber);
    a.globalHPBonus = resources.Asset<FloatVariable>(kGlobalHPBonus);
    a.globalMovementBonus = resources.Asset<FloatVariable>(kGlobalMovementBonus);
    a.globalDamageBonus = resources.Asset<FloatVariable>(kGlobalDamageBonus);
    a.playerExperience = resources.Asset<FloatVariable>(kPlayerExperience);
    a.stageCollection = resources.Asset<StageCollectionData>(kStageCollection);
    return a;
}

} // namespace drenchwick
