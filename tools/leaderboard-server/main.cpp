// leaderboard-server: the game's leaderboard service, over an SQLite file or a Redis server.
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "LeaderboardServer.h"
#include "LogWriter.h"
#include "RedisStore.h"
#include "ServerOptions.h"
#include "SqliteStore.h"

namespace {
// Each connection is a file descriptor: the soft limit (often 1024) goes up to the hard one.
void RaiseDescriptorLimit(size_t maxConnections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // 64 descriptors are wanted beyond the connections: with --max-connections 1000, any hard
    // limit below 1064 prints the warning. The server starts all the same.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < maxConnections + 64)
        std::cerr << "leaderboard-server: only " << limit.rlim_cur
                  << " file descriptors allowed, fewer than --max-connections " << maxConnections
                  << " needs\n";
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before parsing, so --help works even beside arguments that would be refused.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            lb::PrintServerUsage(std::cout);
            return 0;
        }
    // An unset variable becomes nullopt, while one set to nothing arrives as an empty string.
    auto options = lb::ParseServerOptions(args, std::cerr, [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    if (!options) {
        lb::PrintServerUsage(std::cerr);
        // Status 2 means a wrong command line, here and for --web-root; a store or an address that
        // fails gives 1.
        return 2;
    }
    const lb::Keys defaults;
    if (!IsLoopback(options->listen.host) && (options->service.keys.write == defaults.write ||
                                              options->service.keys.read == defaults.read))
        std::cerr << "leaderboard-server: listening beyond loopback with a default key, which "
                     "anyone with the game's source knows\n";

    // Every thread started from here on leaves SIGTERM and SIGINT to the waiter below.
    sigset_t stopSignals;
    // Threads inherit the mask of the thread that starts them, so this has to come before the
    // store, the log and the server. A signal that arrives during startup stays pending until
    // sigwait takes it.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    RaiseDescriptorLimit(options->service.maxConnections);

    std::unique_ptr<lb::ScoreStore> store;
    std::string where;
    try {
        if (options->redis) {
            store = std::make_unique<lb::RedisStore>(options->redis->host, options->redis->port,
                                                     options->redisKey);
            where = "redis " + options->redis->host + ":" + std::to_string(options->redis->port) +
                    " key " + options->redisKey;
        } else {
            store = std::make_unique<lb::SqliteStore>(options->db);
            where = options->db;
        }
    } catch (const lb::StoreError& e) {
        std::cerr << "leaderboard-server: " << e.what() << "\n";
        return 1;
    }

    auto log = std::make_unique<lb::LogWriter>(STDOUT_FILENO);
    lb::LeaderboardServer server(*store, options->service,
                                 [&log](const std::string& line) { log->Write(line); });
    // Checked before Bind, so a wrong folder ends the program before the port is open.
    if (!options->webRoot.empty() && !server.ServeFiles(options->webRoot)) {
        std::cerr << "leaderboard-server: --web-root needs a folder, not " << options->webRoot
                  << "\n";
        return 2;
    }
    std::string error;
    if (!server.Bind(options->listen.host, options->listen.port, &error)) {
        std::cerr << "leaderboard-server: " << error << "\n";
        return 1;
    }
    log->Write("leaderboard-server: listening on " + options->listen.host + ":" +
               std::to_string(server.Port()) + ", scores in " + where);

    // Tells the waiter why it woke: false means a real signal, which has to stop the server; true
    // means Run() has already returned.
    std::atomic<bool> finished = false;
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (!finished)
            server.Stop();
    });
    server.Run();
    // Set before the waiter is woken, or it could call Stop() on a server that has already ended.
    finished = true;
    // Run() can also end without a signal: wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    // Reset before the last line is written, so "stopped" appears in the log only once the store's
    // destructor is done.
    store.reset();
    log->Write("leaderboard-server: stopped");
    log.reset();
    return 0;
}
