#pragma once
// The HTTP side of the service: cpp-httplib's threaded server answering the two requests, one
// log line per request with the key masked.
#include <functional>
#include <memory>
#include <string>

#include "LeaderboardRequest.h"

namespace httplib {
class Server;
}

namespace lb {

class LeaderboardServer final {
  public:
    using LogSink = std::function<void(const std::string& line)>;

    LeaderboardServer(ScoreStore& store, Keys keys, LogSink log);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Also answers GET and HEAD of the files under `folder` (the browser build's page), at the
    // paths below "/" that name them; every other request goes to the service as before. False
    // when `folder` is no folder.
    bool ServeFiles(const std::string& folder);
    // Binds; port 0 picks a free one. False with a reason.
    bool Bind(const std::string& host, int port, std::string* error);
    int Port() const { return port_; }
    // Serves until Stop(); call after a successful Bind().
    void Run();
    // From any thread: Run() returns once the requests in progress are answered. A Stop() that
    // comes before Run() has started listening does nothing, so callers wait for IsRunning().
    void Stop();
    bool IsRunning() const;

  private:
    ScoreStore& store_;
    Keys keys_;
    LogSink log_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

}  // namespace lb
