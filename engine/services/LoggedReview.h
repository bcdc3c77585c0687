#pragma once

#include "engine/services/ReviewService.h"

namespace engine {

// A platform without a store (the browser): every request and launch succeeds at once; the
// launch opens nothing and says so in the log.
class LoggedReview : public ReviewService {
public:
    std::unique_ptr<ReviewClient> CreateClient() override;

    virtual void RecordLaunch(); // after the launch's log line; a backend may keep a record
    int Launches() const { return m_Launches; }

private:
    int m_Launches = 0;
};

} // namespace engine
