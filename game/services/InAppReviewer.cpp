#include "game/services/InAppReviewer.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ReviewService.h"

namespace com::qelm {
namespace {
engine::ReviewService* s_Service = nullptr;
} // namespace

bool InAppReviewer::HasUserReviewed() {
    return engine::PlayerPrefs::GetInt(HAS_REVIEWED_KEY, 0) == 1;
}

void InAppReviewer::SetHasUserReviewed(bool reviewed) {
    engine::PlayerPrefs::SetInt(HAS_REVIEWED_KEY, reviewed ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void InAppReviewer::SetService(engine::ReviewService* service) {
    s_Service = service;
}

void InAppReviewer::Create(engine::Application& app) {
    engine::GameObject* host = app.ActiveScene().CreateGameObject(c_ObjectName);
    Instance = host->AddComponent<InAppReviewer>();
    app.DontDestroyOnLoad(*host);
}

InAppReviewer::~InAppReviewer() = default;

void InAppReviewer::Start() {
    MakeClient();
}

void InAppReviewer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void InAppReviewer::MakeClient() {
    if (!ReviewManager && s_Service) {
        ReviewManager = s_Service->CreateClient();
    }
}

void InAppReviewer::Show() {
    if (HasUserReviewed()) {
        return;
    }
    MakeClient(); // asked before its first frame: the client is made now
    if (!ReviewManager) {
        engine::Log::Info("[InAppReviewer] No store review service; nothing is asked");
        return;
    }
    StopRoutine(m_RequestRoutine);
    m_RequestRoutine = StartRoutine(RequestReview());
}

engine::Routine InAppReviewer::RequestReview() {
    // The waits look through plain pointers: the operations are kept alive by the frame's
    // locals, and a wait holding anything that needs destroying is not freed cleanly by every
    // compiler when the routine is stopped in it.
    std::shared_ptr<const engine::ReviewOperation> request = ReviewManager->RequestReviewFlow();
    const engine::ReviewOperation* requested = request.get();
    if (!requested->done) { // a local store answers at once
        co_await engine::WaitUntil{[requested] { return requested->done; }};
    }
    if (request->Failed()) {
        engine::Log::Info("[InAppReviewer] The review flow could not be requested: " + request->error);
        co_return;
    }
    std::shared_ptr<const engine::ReviewOperation> launch = ReviewManager->LaunchReviewFlow(*request);
    const engine::ReviewOperation* launched = launch.get();
    if (!launched->done) {
        co_await engine::WaitUntil{[launched] { return launched->done; }};
    }
    if (launch->Failed()) {
        engine::Log::Info("[InAppReviewer] The review flow could not be launched: " + launch->error);
        co_return;
    }
    SetHasUserReviewed(true);
}

} // namespace com::qelm
