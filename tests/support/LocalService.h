#pragma once
// Real services on loopback for tests: a free port, a redis-server child process, and the
// leaderboard service running in this process on its own thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LeaderboardServer.h"
#include "RedisStore.h"
#include "SqliteStore.h"

namespace testing_support {

// A port that was free a moment ago (the kernel hands out a fresh one for port 0).
inline int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("no free loopback port");
    close(fd);
    return ntohs(addr.sin_port);
}

// Whether something accepts connections on 127.0.0.1:port.
inline bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// A child process, sent SIGTERM and reaped when this goes.
class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> argv) {
        pid_ = fork();
        if (pid_ == 0) {
            // A test or benchmark that dies (killed, or a failed check that aborts) takes its
            // servers along instead of leaving them running. The signal comes when the thread
            // that started the child ends: children are started from a test's own thread.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            std::vector<char*> args;
            for (auto& a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        if (pid_ < 0)
            throw std::runtime_error("cannot start " + argv[0]);
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Signal(int signal) const { kill(pid_, signal); }
    // The exit status, or -1 for a death by signal.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
};

inline void WaitUntilAccepting(int port) {
    for (int i = 0; i < 500 && !Accepts(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!Accepts(port))
        throw std::runtime_error("nothing listens on port " + std::to_string(port));
}

// A throwaway redis-server: no persistence, loopback only.
class RedisServer {
  public:
    RedisServer() : RedisServer(FreeLoopbackPort()) {}
    // On a given port: one that an earlier server used, to come back where it was.
    explicit RedisServer(int port)
        : port_(port),
          process_({"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                    "--save", "", "--appendonly", "no", "--logfile", "/dev/null"}) {
        WaitUntilAccepting(port_);
    }
    int port() const { return port_; }

  private:
    int port_;
    ChildProcess process_;
};

// The leaderboard service on a free loopback port, serving from its own thread; it keeps its log
// lines, one per request.
class RunningLeaderboard {
  public:
    explicit RunningLeaderboard(std::unique_ptr<lb::ScoreStore> store, lb::Keys keys = {})
        : RunningLeaderboard(std::move(store), WithKeys(std::move(keys))) {}
    RunningLeaderboard(std::unique_ptr<lb::ScoreStore> store, lb::ServiceSettings settings,
                       const std::string& webRoot = {})
        : store_(std::move(store)),
          server_(*store_, std::move(settings), [this](const std::string& line) {
              std::lock_guard lock(mutex_);
              log_.push_back(line);
          }) {
        if (!webRoot.empty() && !server_.ServeFiles(webRoot))
            throw std::runtime_error("no folder " + webRoot);
        std::string error;
        if (!server_.Bind("127.0.0.1", 0, &error))
            throw std::runtime_error(error);
        thread_ = std::thread([this] { server_.Run(); });
        while (!server_.IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningLeaderboard() {
        server_.Stop();
        thread_.join();
    }
    int port() const { return server_.Port(); }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port()) + "/lb/"; }
    lb::ScoreStore& store() { return *store_; }
    std::vector<std::string> Log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

  private:
    static lb::ServiceSettings WithKeys(lb::Keys keys) {
        lb::ServiceSettings settings;
        settings.keys = std::move(keys);
        settings.threads = 2;  // a test's few connections need no more
        return settings;
    }

    std::mutex mutex_;
    std::vector<std::string> log_;
    std::unique_ptr<lb::ScoreStore> store_;
    lb::LeaderboardServer server_;
    std::thread thread_;
};

}  // namespace testing_support
