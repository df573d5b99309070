#pragma once
// File-system situations that tests set up: a pid whose process has ended, and a read that must
// not block on a FIFO.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace testing_support {

// The pid of a child that has exited and been reaped: no process runs under it (for a while).
inline pid_t EndedPid() {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

inline void MakeFifo(const std::filesystem::path& path) {
    ::mkfifo(path.c_str(), 0600);
}

// Runs `work` on its own thread; true when it returns within a few seconds. When it hangs in an
// open of `fifo`, a writer comes along to release it, so the test still ends.
inline bool FinishesWithoutBlocking(const std::filesystem::path& fifo, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, work = std::move(work)] {
        work();
        done->set_value();
    }).detach();
    if (finished.wait_for(std::chrono::seconds(3)) == std::future_status::ready)
        return true;
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    finished.wait_for(std::chrono::seconds(3));
    return false;
}

}  // namespace testing_support
