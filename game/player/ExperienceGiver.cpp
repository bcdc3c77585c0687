/*
 * Adds an enemy's experience to the player's shared total, scaled by the upgrades and the current
 * stage; a missing upgrade or stage counts as 1.
 */
#include "game/player/ExperienceGiver.h"

#include "engine/di/DiContainer.h"
#include "game/core/GameController.h"
#include "game/data/FloatVariable.h"
#include "game/data/StageData.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace drenchwick {

void ExperienceGiver::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
}

void ExperienceGiver::GiveExperience(float experience) {
    if (!m_PlayerExperience) {
        return;
    }
    float run = m_ExperienceUpgrade ? m_ExperienceUpgrade->CurrentBonus().m_Value : 1.0f;
    float permanent =
        m_ExperienceUpgradePermanent ? m_ExperienceUpgradePermanent->CurrentBonus().m_Value : 1.0f;
    StageData* stage = m_GameController ? m_GameController->CurrentStage() : nullptr;
    float rate = stage ? stage->ExperienceRate() : 1.0f;
    // The two bonuses add up instead of multiplying: 1.2 and 1.1 give 1.3, so 10 experience at a
    // stage rate of 2 adds 26.
    m_PlayerExperience->SetValue(m_PlayerExperience->Value() + (run + permanent - 1.0f) * experience * rate);
}

} // namespace drenchwick
