#pragma once

#include "game/collectable/CollectableBase.h"

namespace engine {
class Animator;
}

namespace drenchwick {

class BoolVariable;
class CameraFollow;
class IntSaveVariable;
class StageCollectionData;
class UIRewardChest;

// The chest the last boss leaves: once unlocked, walking onto it opens it and shows the
// reward, a new power the first time the stage is cleared, coins otherwise.
class RewardChest : public CollectableBase {
public:
    UIRewardChest* m_UIRewardChest = nullptr;         // injected
    CameraFollow* m_CameraFollow = nullptr;           // injected
    BoolVariable* m_GamePaused = nullptr;             // designer-set
    IntSaveVariable* m_CurrentStageNumber = nullptr;  // designer-set
    StageCollectionData* m_StageCollection = nullptr; // designer-set
    engine::Animator* m_Animator = nullptr;

    void LockChest() { m_Locked = true; }
    void UnlockChest();
    bool Locked() const { return m_Locked; }
    bool Collected() const { return m_Collected; }

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Collect() override;

private:
    engine::Routine CollectRoutine();
    void GiveReward();

    bool m_Collected = false;
    bool m_Locked = false;
    bool m_TryingToCollect = false;
};

} // namespace drenchwick
