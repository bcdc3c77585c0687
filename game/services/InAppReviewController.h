#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {
class GameController;
class IntSaveVariable;
} // namespace drenchwick

namespace com::qelm::drenchwick::utils {

// Asks for the store review at the delayed end of the run during which the saved total
// number of runs reaches `m_AttemptsToShow`; every other run leaves it alone.
class InAppReviewController : public engine::Component {
public:
    int m_AttemptsToShow = 2;
    ::drenchwick::IntSaveVariable* m_TotalAttempts = nullptr;
    ::drenchwick::GameController* m_GameController = nullptr;

    void CheckAttempt();
    void TryShowReview(bool success);

    // [SECTION] Lifecycle
    void Start() override;
    void OnDestroy() override;
};

} // namespace com::qelm::drenchwick::utils
