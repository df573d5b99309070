#pragma once
// Log lines to a file descriptor, written by a thread of their own in batches: a request never
// waits for the terminal, the pipe or the journal behind standard output, and lines of
// concurrent requests never mix. What is written waits at most a few milliseconds; a writer that
// falls behind by megabytes drops lines and says how many.
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lb {

class LogWriter final {
  public:
    explicit LogWriter(int fd);
    // Writes out every line written so far.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // From any thread: one line, without its end.
    void Write(std::string_view line);

  private:
    void Loop();

    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    size_t dropped_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lb
