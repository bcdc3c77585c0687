/*
 * Watches the experience variable and turns its changes into level-ups. Awake zeroes the variable,
 * Start takes the matching level as the baseline, and from then on each change runs
 * CheckPlayerLevel. For every level gained, that method asks the upgrade controller for an offer
 * and raises OnLevelUp.
 */
#include "game/player/PlayerExperience.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace drenchwick {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

void PlayerExperience::Inject(engine::DiContainer& container) {
    m_UpgradeController = container.Resolve<UpgradeController>();
}

void PlayerExperience::Awake() {
    if (m_Experience) {
        m_Experience->SetValue(0.0f); // the bar resets with it
    }
}

void PlayerExperience::Start() {
    // The baseline must be set before StartChecks, which checks at once and would otherwise count
    // the starting level as gained.
    LastLevel =
        m_ExperienceTable && m_Experience ? m_ExperienceTable->GetCurrentLevel(m_Experience->Value()) : 1;
    StartChecks();
}

void PlayerExperience::OnDestroy() {
    StopChecks();
}

// m_Checking keeps a repeated call from subscribing twice. The check at the end catches up on
// levels gained while checks were stopped.
void PlayerExperience::StartChecks() {
    if (m_Experience && !m_Checking) {
        m_Experience->OnValueChanged.Add(this, &PlayerExperience::CheckPlayerLevel);
    }
    m_Checking = true;
    CheckPlayerLevel();
}

void PlayerExperience::StopChecks() {
    if (m_Experience) {
        m_Experience->OnValueChanged.Remove(this, &PlayerExperience::CheckPlayerLevel);
    }
    m_Checking = false;
}

void PlayerExperience::CheckPlayerLevel() {
    if (!m_Experience || !m_ExperienceTable) {
        return;
    }
    int level = m_ExperienceTable->GetCurrentLevel(m_Experience->Value());
    if (level == LastLevel) {
        return;
    }
    // One offer per level, even when a single change crosses several: from 2 to 4 this runs for 3
    // and 4. If the level has dropped, the loop does nothing and only LastLevel follows it down.
    for (int L = LastLevel + 1; L <= level; ++L) {
        std::vector<UpgradeDataBase*>& candidates = m_Candidates; // its room is kept for the next level
        candidates.clear();
        if (m_UpgradeController) {
            const auto& normal = m_UpgradeController->NormalUpgrades();
            candidates.insert(candidates.end(), normal.begin(), normal.end());
            const auto& weapons = m_UpgradeController->WeaponUpgrades();
            candidates.insert(candidates.end(), weapons.begin(), weapons.end());
        }
        // At a chance of 0.5, a draw of 0.3 gives three cards and a draw of 0.5 gives two.
        int cards = Rng().Value() < m_ChanceToHaveExtraUpgrade ? 3 : 2;
        IntSaveVariable* stage = m_CurrentStageNumber;
        if (m_UpgradeController) {
            m_UpgradeController->ShowUpgrades(candidates, cards, [stage, L](UpgradeDataBase* chosen) {
                // The stage number is reported one higher than stored, so a stored 0 and a missing
                // variable both report 1.
                AnalyticsHelper::CharacterLevelUp((stage ? stage->Value() : 0) + 1, L, chosen->m_Title,
                                                  chosen->Level() - 1);
            });
        }
        OnLevelUp.Raise();
    }
    LastLevel = level;
}

} // namespace drenchwick
