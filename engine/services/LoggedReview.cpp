/*
 * Answers review requests and launches with operations that are already done, so an asker waiting
 * for `done` goes on at once. A launch goes from the client to its owner's virtual RecordLaunch,
 * which counts it and lets a subclass add a record.
 */
#include "engine/services/LoggedReview.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<const ReviewOperation> Done(std::string context) {
    auto op = std::make_shared<ReviewOperation>();
    op->done = true;
    op->context = std::move(context);
    return op;
}

class LoggedClient : public ReviewClient {
public:
    explicit LoggedClient(LoggedReview& owner) : m_Owner(&owner) {}

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override { return Done("local"); }

    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewOperation&) override {
        Log::Info("[Review] The store review was asked for; there is no store here, so nothing opens");
        m_Owner->RecordLaunch();
        return Done({});
    }

private:
    // Not owned: the service must outlive its clients.
    LoggedReview* m_Owner;
};

} // namespace

std::unique_ptr<ReviewClient> LoggedReview::CreateClient() {
    return std::make_unique<LoggedClient>(*this);
}

void LoggedReview::RecordLaunch() {
    ++m_Launches;
}

} // namespace engine
