/*
 * Posts twenty jobs that note their number and thread, plus one that throws, and checks the order,
 * the thread and the exception through the returned futures.
 */
#include "engine/platform/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(BackgroundJobs, RunInTheirOrderOnOneOtherThreadAndHandBackWhatTheyThrew) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::vector<std::shared_future<void>> jobs;
    for (int i = 0; i < 20; ++i)
        jobs.push_back(eng::PostBackgroundJob([&, i] {
            // i is copied because the loop goes on changing it; the rest is captured by reference,
            // which holds because each future is waited for before the locals go away.
            std::lock_guard lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
    std::shared_future<void> failing =
        eng::PostBackgroundJob([] { throw std::runtime_error("no sound"); });
    for (const auto& job : jobs)
        job.get();
    // The exception thrown on the worker is stored in the future and thrown again here.
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_FALSE(eng::RunBackgroundJobBetweenFrames()) << "a worker runs them, not the frames";

    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], i);
    for (const auto& id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

}  // namespace
