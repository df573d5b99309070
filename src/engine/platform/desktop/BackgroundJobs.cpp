#include "engine/platform/BackgroundJobs.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/BackgroundThread.h"

namespace eng {

namespace {

// One thread for every job: they queue behind each other instead of competing for the cores
// with the frame loop. Started by the first job; joined at exit once the running job ends.
class Worker final {
  public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

    std::shared_future<void> Post(std::function<void()> work) {
        std::packaged_task<void()> job(std::move(work));
        std::shared_future<void> result = job.get_future().share();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable())
                thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
        return result;
    }

  private:
    void Run() {
        LowerThisThreadPriority();
        for (;;) {
            std::packaged_task<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_)
                    return;  // jobs left behind end their futures as abandoned
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    std::thread thread_;
    bool stopping_ = false;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

std::shared_future<void> PostBackgroundJob(std::function<void()> work) {
    return TheWorker().Post(std::move(work));
}

bool RunBackgroundJobBetweenFrames() {
    return false;
}

}  // namespace eng
