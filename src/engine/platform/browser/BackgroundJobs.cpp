#include "engine/platform/BackgroundJobs.h"

#include <deque>

namespace eng {

namespace {

// A deferred future runs its job in the first call that waits for it, and only once, so the same
// future serves both the frame loop's turn and an early request for the result.
std::deque<std::shared_future<void>>& Pending() {
    static std::deque<std::shared_future<void>> pending;
    return pending;
}

}  // namespace

std::shared_future<void> PostBackgroundJob(std::function<void()> work) {
    std::shared_future<void> result = std::async(std::launch::deferred, std::move(work)).share();
    Pending().push_back(result);
    return result;
}

bool RunBackgroundJobBetweenFrames() {
    auto& pending = Pending();
    while (!pending.empty()) {
        std::shared_future<void> next = std::move(pending.front());
        pending.pop_front();
        // A job already run for an early request (deferred futures are ready once waited on).
        if (next.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            continue;
        next.wait();
        return true;
    }
    return false;
}

}  // namespace eng
