/*
 * Opens the chest once it is both unlocked and touched, then gives its reward. A touch while
 * locked is remembered in m_TryingToCollect until the player leaves, and UnlockChest retries it.
 * Collect pauses the game and starts CollectRoutine, which turns the camera to the chest for two
 * seconds before GiveReward picks an upgrade or coins.
 */
#include "game/collectable/RewardChest.h"

#include "engine/di/DiContainer.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/UIRewardChest.h"
#include "game/data/BoolVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageData.h"
#include "game/data/Wallet.h"
#include "game/strydle/CameraFollow.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace drenchwick {

void RewardChest::Inject(engine::DiContainer& container) {
    CollectableBase::Inject(container);
    m_UIRewardChest = container.Resolve<UIRewardChest>();
    m_CameraFollow = container.Resolve<CameraFollow>();
}

void RewardChest::Start() {
    m_Animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void RewardChest::Collect() {
    // Set before the check, so a touch refused by the lock stays on record for UnlockChest.
    m_TryingToCollect = true;
    if (m_Locked || m_Collected) {
        return;
    }
    m_TryingToCollect = false;
    if (m_GamePaused) {
        m_GamePaused->SetValue(true);
    }
    // Set before the routine starts, so another touch during the two seconds cannot pay out twice.
    m_Collected = true;
    StartRoutine(CollectRoutine());
}

void RewardChest::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) {
        m_TryingToCollect = false;
    }
}

void RewardChest::UnlockChest() {
    m_Locked = false;
    if (m_TryingToCollect) {
        Collect(); // the player stood on it while it was locked
    }
}

engine::Routine RewardChest::CollectRoutine() {
    if (m_Animator) {
        m_Animator->SetTrigger("Open");
    }
    if (m_CameraFollow) {
        m_CameraFollow->SwitchTarget(&GetTransform());
    }
    co_await engine::WaitForSeconds(2.0f);
    if (m_CameraFollow) {
        m_CameraFollow->SwitchTargetToDefault();
    }
    GiveReward();
}

void RewardChest::GiveReward() {
    int saved = m_CurrentStageNumber ? m_CurrentStageNumber->Value() : 0;
    StageData* stage = m_StageCollection ? m_StageCollection->GetStage(saved) : nullptr;
    UpgradeDataBase* prize = stage ? stage->UpgradeUnlockAfterClear() : nullptr;
    // A stage without a prize, or whose prize is already unlocked, falls through to coins.
    if (prize && !prize->IsUnlocked()) {
        prize->Unlock();
        if (m_UIRewardChest) {
            m_UIRewardChest->Show(prize, 0.0f);
        }
        return;
    }
    // Stage numbers start at zero: saved 0 pays 500 coins, saved 2 pays 1500.
    float coins = 500.0f * static_cast<float>(saved + 1); // the saved number, not wrapped
    Wallet::AddCurrency(Currency::COIN, coins);
    if (m_UIRewardChest) {
        m_UIRewardChest->Show(nullptr, coins);
    }
}

} // namespace drenchwick
