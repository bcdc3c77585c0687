/*
 * Waits for the saved run count to reach the chosen number, then hooks the review request to the
 * delayed end of that run.
 */
#include "game/services/InAppReviewController.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameController.h"
#include "game/data/IntSaveVariable.h"
#include "game/services/InAppReviewer.h"

namespace com::qelm::drenchwick::utils {
namespace {
// Reads the stored number under the variable's name, not the variable itself; nothing stored
// counts as 0.
int SavedTotalRuns(const ::drenchwick::IntSaveVariable& totalAttempts) {
    return engine::PlayerPrefs::GetInt(totalAttempts.Name(), 0);
}
} // namespace

void InAppReviewController::Start() {
    if (m_TotalAttempts && SavedTotalRuns(*m_TotalAttempts) < m_AttemptsToShow) {
        m_TotalAttempts->OnValueChanged.Add(this, &InAppReviewController::CheckAttempt);
    }
}

void InAppReviewController::CheckAttempt() {
    // Unsubscribes first, so one change is examined per Start. With a target of 2, a saved 1
    // turning into 2 arms the request, while 0 turning into 1 does not.
    m_TotalAttempts->OnValueChanged.Remove(this, &InAppReviewController::CheckAttempt);
    if (SavedTotalRuns(*m_TotalAttempts) == m_AttemptsToShow && m_GameController) {
        m_GameController->OnGamedEndedDelayed.Add(this, &InAppReviewController::TryShowReview);
    }
}

// The run's result is ignored: a lost run asks as well as a won one.
void InAppReviewController::TryShowReview(bool) {
    if (InAppReviewer::Instance) {
        InAppReviewer::Instance->Show();
    }
}

void InAppReviewController::OnDestroy() {
    if (m_TotalAttempts) {
        m_TotalAttempts->OnValueChanged.Remove(this, &InAppReviewController::CheckAttempt);
    }
}

} // namespace com::qelm::drenchwick::utils
