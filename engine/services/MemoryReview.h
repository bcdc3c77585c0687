#pragma once

#include "engine/services/ReviewService.h"

#include <vector>

namespace engine {

// A store for tests: requests and launches stay pending until answered by hand, or are
// answered at once (with an error if one is set).
class MemoryReview : public ReviewService {
public:
    std::unique_ptr<ReviewClient> CreateClient() override;

    bool answerAtOnce = true;
    std::string requestError; // answers every request with this error when set
    std::string launchError;  // answers every launch with this error when set

    int Clients() const { return m_Clients; }
    int Requests() const { return static_cast<int>(m_Requests.size()); }
    int Launches() const { return static_cast<int>(m_Launches.size()); }
    void AnswerAll(); // answers the pending operations with the errors set now

private:
    friend class MemoryReviewClient;
    std::shared_ptr<ReviewOperation> Make(std::vector<std::shared_ptr<ReviewOperation>>& list,
                                          const std::string& error);

    int m_Clients = 0;
    std::vector<std::shared_ptr<ReviewOperation>> m_Requests;
    std::vector<std::shared_ptr<ReviewOperation>> m_Launches;
};

} // namespace engine
