#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Application;
class ReviewClient;
class ReviewService;
} // namespace engine

namespace com::qelm {

// The one long-lived object that talks to the store's review flow, and remembers in the
// preference store that a review flow completed, so the player is asked at most once.
class InAppReviewer : public engine::Component {
public:
    static constexpr const char* HAS_REVIEWED_KEY = "HAS_REVIEWED_KEY";
    static constexpr const char* c_ObjectName = "InApp Reviewer";

    inline static InAppReviewer* Instance = nullptr;
    std::unique_ptr<engine::ReviewClient> ReviewManager; // made before the first frame

    // Stored as an integer: exactly 1 means reviewed; every write is saved at once.
    static bool HasUserReviewed();
    static void SetHasUserReviewed(bool reviewed);

    static void SetService(engine::ReviewService* service); // nullptr: no store, nothing is asked
    static void Create(engine::Application& app);           // the start-up operation

    void Show(); // asks for a review unless one has completed before

    // [SECTION] Lifecycle
    ~InAppReviewer() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RequestReview();
    void MakeClient();

    engine::RoutineHandle m_RequestRoutine;
};

} // namespace com::qelm
