/*
 * Callers append lines to one shared string under a mutex; a single thread swaps it out and writes
 * it with the lock released, so a slow descriptor holds up that thread alone. It wakes every 5 ms,
 * or sooner once 64 KiB wait.
 */
#include "LogWriter.h"

#include <unistd.h>

#include <chrono>

namespace lb {

namespace {
constexpr size_t kMaxPending = 8 << 20;
constexpr size_t kFlushAt = 64 << 10;
constexpr auto kFlushInterval = std::chrono::milliseconds(5);

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}
}  // namespace

LogWriter::LogWriter(int fd) : fd_(fd), thread_([this] { Loop(); }) {}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    // Strictly below the limit leaves room for the line end, so pending_ never grows past 8 MiB.
    if (pending_.size() + line.size() >= kMaxPending) {
        ++dropped_;
        return;
    }
    pending_.append(line);
    pending_ += '\n';
    if (pending_.size() >= kFlushAt)
        wake_.notify_one();
}

void LogWriter::Loop() {
    std::string writing;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kFlushInterval,
                       [this] { return stopping_ || pending_.size() >= kFlushAt; });
        writing.swap(pending_);
        const size_t dropped = dropped_;
        dropped_ = 0;
        const bool last = stopping_;
        lock.unlock();
        if (dropped)
            writing += "leaderboard-server: " + std::to_string(dropped) +
                       " log lines dropped, the log fell behind\n";
        WriteAll(fd_, writing);
        writing.clear();
        lock.lock();
        // Lines may have come in while the lock was released, so the last round repeats until none
        // are left.
        if (last && pending_.empty())
            return;
    }
}

}  // namespace lb
