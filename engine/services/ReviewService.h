#pragma once

#include <memory>
#include <string>

namespace engine {

// One asynchronous answer of the store: not done yet, done with a result, or done with an
// error. The asker waits for `done` (a routine's WaitUntil) and then reads it.
struct ReviewOperation {
    bool done = false;
    std::string error;   // empty when it succeeded
    std::string context; // what a request hands on to the launch (the store's review info)

    bool Failed() const { return done && !error.empty(); }
};

// The game's handle on the store's review flow.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    // Asks the store for a review flow; the result carries the info the launch needs.
    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    // Shows the review sheet for a request that succeeded.
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewOperation& request) = 0;
};

// The store review service of the platform.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

} // namespace engine
