/*
 * Hands out review operations and keeps a shared pointer to each, so that AnswerAll can later
 * finish the very object the asker is waiting on. Both client calls go through Make, each with the
 * owner's list and error for its kind.
 */
#include "engine/services/MemoryReview.h"

namespace engine {

class MemoryReviewClient : public ReviewClient {
public:
    explicit MemoryReviewClient(MemoryReview& owner) : m_Owner(&owner) {}

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override {
        return m_Owner->Make(m_Owner->m_Requests, m_Owner->requestError);
    }
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewOperation&) override {
        return m_Owner->Make(m_Owner->m_Launches, m_Owner->launchError);
    }

private:
    MemoryReview* m_Owner;
};

std::unique_ptr<ReviewClient> MemoryReview::CreateClient() {
    ++m_Clients;
    return std::make_unique<MemoryReviewClient>(*this);
}

std::shared_ptr<ReviewOperation> MemoryReview::Make(std::vector<std::shared_ptr<ReviewOperation>>& list,
                                                    const std::string& error) {
    auto op = std::make_shared<ReviewOperation>();
    op->context = "memory";
    // Otherwise the operation stays pending, and its error is the one set when AnswerAll runs.
    if (answerAtOnce) {
        op->done = true;
        op->error = error;
    }
    list.push_back(op);
    return op;
}

void MemoryReview::AnswerAll() {
    for (auto* list : {&m_Requests, &m_Launches}) {
        for (auto& op : *list) {
            // An operation answered earlier keeps the result it got then.
            if (!op->done) {
                op->done = true;
                op->error = list == &m_Requests ? requestError : launchError;
            }
        }
    }
}

} // namespace engine
