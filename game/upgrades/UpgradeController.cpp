/*
 * Runs upgrade offers one at a time. ShowUpgrades either stores an offer in m_UpgradeQueue, when
 * the panel is busy, or has Draw filter and pick the cards, then pauses the game and opens the
 * panel. The panel's event leads back to UpgradeSelected, which records the choice, runs the
 * offer's callback and lifts the pause. Both a finished and a skipped offer start ShowNext if
 * others wait, and that routine goes through ShowUpgrades again. Start must have run before a
 * choice can arrive, since it subscribes to the panel.
 */
#include "game/upgrades/UpgradeController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameController.h"
#include "game/data/BoolVariable.h"
#include "game/data/StageData.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeDataBase.h"

#include <algorithm>

namespace drenchwick {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

void UpgradeController::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
}

void UpgradeController::Awake() {
    // Run upgrades start every run afresh: weapons not owned, stats at their base.
    for (UpgradeDataBase* u : m_AllUpgrades) {
        u->SetLevel(0);
    }
}

void UpgradeController::Start() {
    if (m_UpgradeUI) {
        m_UpgradeUI->OnUpgradedSelected.Add(this, &UpgradeController::UpgradeSelected);
    }
    m_UpgradeQueue.Clear();
    m_UpgradesChosen.clear();
    m_UpgradesChosen.reserve(64); // a long run's choices
    m_SpareLists.reserve(8);
    // An offer draws among the run's upgrades: room for all of them before the first level-up.
    m_Candidates.reserve(m_AllUpgrades.size());
    m_Picked.reserve(m_AllUpgrades.size());
}

void UpgradeController::OnDestroy() {
    if (m_UpgradeUI) {
        m_UpgradeUI->OnUpgradedSelected.Remove(this, &UpgradeController::UpgradeSelected);
    }
}

// The upgrade's own chance plus the current stage's change, or the chance alone without a stage. A
// chance of 10 with a modifier of -4 gives 6; the result may also be zero or negative.
int UpgradeController::WeightOf(UpgradeDataBase* upgrade) const {
    int w = upgrade->ChanceToSort();
    StageData* stage = m_GameController ? m_GameController->CurrentStage() : nullptr;
    if (stage) {
        for (const UpgradeChanceModifier& m : stage->UpgradeChance()) {
            if (m.Upgrade() == upgrade) {
                w += m.Modifier(); // the first entry for the asset counts, later ones not
                break;
            }
        }
    }
    return w;
}

const std::vector<UpgradeDataBase*>&
UpgradeController::Draw(const std::vector<UpgradeDataBase*>& upgradesAvailable, int count) {
    std::vector<UpgradeDataBase*>& candidates = m_Candidates;
    candidates.clear();
    for (UpgradeDataBase* u : upgradesAvailable) {
        if (u && !u->IsAtMaxLevel() && u->IsUnlocked()) {
            candidates.push_back(u); // listed twice counts as two candidates
        }
    }
    m_DrawPool.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        int w = WeightOf(candidates[i]);
        // Each candidate's index goes in once per point of weight, so weights 3 and 1 make the
        // pool 0, 0, 0, 1. A weight of zero or less adds nothing, and that candidate cannot be
        // drawn.
        for (int k = 0; k < w; ++k) {
            m_DrawPool.push_back(static_cast<int>(i));
        }
    }
    std::vector<UpgradeDataBase*>& picked = m_Picked;
    picked.clear();
    for (int d = 0; d < count; ++d) {
        if (picked.size() == candidates.size() || m_DrawPool.empty()) {
            break;
        }
        int index = m_DrawPool[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(m_DrawPool.size())))];
        picked.push_back(candidates[static_cast<std::size_t>(index)]);
        // Every copy of the drawn index leaves the pool, so the same entry cannot come up again
        // and the rest keep their relative weights. In the pool 0, 0, 0, 1, drawing 0 leaves just
        // 1.
        m_DrawPool.erase(std::remove(m_DrawPool.begin(), m_DrawPool.end(), index), m_DrawPool.end());
    }
    return picked;
}

void UpgradeController::ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable,
                                     int upgradesToShow, UpgradeCallback onChosen) {
    if (m_UpgradeUI && m_UpgradeUI->IsShowing()) {
        std::vector<UpgradeDataBase*> list;
        if (!m_SpareLists.empty()) {
            list = std::move(m_SpareLists.back());
            m_SpareLists.pop_back();
        }
        // The waiting offer needs its own copy, because the caller's list may change or be gone by
        // the time it is shown.
        list.assign(upgradesAvailable.begin(), upgradesAvailable.end());
        m_UpgradeQueue.Push(UpgradeQueueData{std::move(list), upgradesToShow, std::move(onChosen)});
        return;
    }
    const std::vector<UpgradeDataBase*>& picked = Draw(upgradesAvailable, upgradesToShow);
    if (picked.empty()) {
        // A panel without cards could never be closed: skip the offer, keep the game running.
        engine::Log::Info("[UpgradeController] No upgrade can be offered now; the offer is skipped");
        // A skipped offer never reaches UpgradeSelected, so the queue has to be moved on from here
        // or the waiting offers would stall.
        if (!m_UpgradeQueue.Empty()) {
            ShowNextLater();
        }
        return;
    }
    m_GamePaused->SetValue(true);
    OnUpgradeChosen = std::move(onChosen);
    if (m_UpgradeUI) {
        m_UpgradeUI->Show(picked);
    }
    for (UpgradeDataBase* u : picked) {
        AnalyticsHelper::PowerUpShowed(u->m_Title, u->Level());
    }
}

void UpgradeController::UpgradeSelected(UpgradeDataBase* upgrade) {
    // Nothing here raises the level: the minus one relies on that being done before the event. An
    // upgrade taken from 2 to 3 is recorded with 2.
    AnalyticsHelper::PowerUpChosen(upgrade->m_Title, upgrade->Level() - 1);
    m_UpgradesChosen.emplace_back(upgrade, upgrade->Level() - 1);
    if (OnUpgradeChosen) {
        // Called through a copy, since a callback that makes a new offer can replace
        // OnUpgradeChosen while it is still running.
        UpgradeCallback callback = OnUpgradeChosen;
        callback(upgrade);
    }
    m_GamePaused->SetValue(false);
    if (!m_UpgradeQueue.Empty()) {
        ShowNextLater();
    }
}

void UpgradeController::ShowNextLater() {
    StartRoutine(ShowNext());
}

engine::Routine UpgradeController::ShowNext() {
    co_await engine::WaitForSeconds(1.0f); // the game runs in between
    // Another routine may have taken the last offer during the wait.
    if (m_UpgradeQueue.Empty()) {
        co_return;
    }
    UpgradeQueueData next = m_UpgradeQueue.Pop();
    ShowUpgrades(next.UpgradesAvailable, next.UpgradesToShow, std::move(next.OnChosen));
    // Clearing keeps the vector's capacity, which is what makes the spare list worth storing.
    next.UpgradesAvailable.clear();
    m_SpareLists.push_back(std::move(next.UpgradesAvailable)); // its room serves the next queued offer
}

} // namespace drenchwick
