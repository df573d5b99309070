#pragma once
// The HTTP side of the service, event-driven over Boost.Asio with Boost.Beast's request parser:
// each worker thread runs its own event loop over its share of the connections, so a connection
// that is idle or slow holds no thread, only a few kilobytes. Requests on one connection are
// answered in order (pipelining); adds are answered once the store has them for good. One log
// line per request, the keys masked.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LeaderboardRequest.h"

namespace lb {

struct ServiceSettings {
    Keys keys;
    int threads = 0;  // 0: one per core
    // A request's line and headers must arrive within this, counted from the connection's start
    // or the request's first byte; a kept-alive connection may wait this long for its next one.
    std::chrono::milliseconds headerTimeout{10'000};
    std::chrono::milliseconds idleTimeout{5'000};
    // While a request waits for its store, its thread polls for the answer this long before it
    // sleeps: a store on the same machine answers within tens of microseconds, and a sleeping
    // thread costs about as much again to wake, on the store's side too. Zero: sleep at once.
    std::chrono::microseconds storePoll{200};
    // Past this many open connections a new one is closed at once.
    size_t maxConnections = 10'000;
    std::vector<std::string> corsOrigins;  // "*" for any; empty: no CORS headers
    // Peers whose X-Forwarded-For names the client to log.
    std::vector<std::string> trustedProxies;
    bool metrics = true;  // GET /metrics
};

class LeaderboardServer final {
  public:
    using LogSink = std::function<void(const std::string& line)>;

    LeaderboardServer(ScoreStore& store, ServiceSettings settings, LogSink log);
    LeaderboardServer(ScoreStore& store, Keys keys, LogSink log);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Also answers GET and HEAD of the files under `folder` (the browser build's page), at the
    // paths below "/" that name them; the service's own paths stay the service's. False when
    // `folder` is no folder.
    bool ServeFiles(const std::string& folder);
    // Binds and listens; port 0 picks a free one. False with a reason.
    bool Bind(const std::string& host, int port, std::string* error);
    int Port() const { return port_; }
    // Serves on the worker threads, this one among them, until Stop(); call after Bind().
    void Run();
    // From any thread, also before Run(): no new connections; Run() returns once the requests
    // in progress are answered (after a few seconds, whatever they wait for).
    void Stop();
    bool IsRunning() const { return running_; }

    class Impl;

  private:
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::atomic<bool> running_ = false;
};

}  // namespace lb
