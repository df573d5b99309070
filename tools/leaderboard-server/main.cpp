// leaderboard-server: the game's leaderboard service, over an SQLite file or a Redis server.
#include <pthread.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "LeaderboardServer.h"
#include "RedisStore.h"
#include "ServerOptions.h"
#include "SqliteStore.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            lb::PrintServerUsage(std::cout);
            return 0;
        }
    auto options = lb::ParseServerOptions(args, std::cerr);
    if (!options) {
        lb::PrintServerUsage(std::cerr);
        return 2;
    }

    // Every thread started from here on leaves SIGTERM and SIGINT to the waiter below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<lb::ScoreStore> store;
    std::string where;
    try {
        if (options->redis) {
            store = std::make_unique<lb::RedisStore>(options->redis->host, options->redis->port);
            where = "redis " + options->redis->host + ":" + std::to_string(options->redis->port);
        } else {
            store = std::make_unique<lb::SqliteStore>(options->db);
            where = options->db;
        }
    } catch (const lb::StoreError& e) {
        std::cerr << "leaderboard-server: " << e.what() << "\n";
        return 1;
    }

    std::mutex logMutex;
    lb::LeaderboardServer server(*store, options->keys, [&logMutex](const std::string& line) {
        std::lock_guard lock(logMutex);
        std::cout << line << std::endl;
    });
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
    std::cout << "leaderboard-server: listening on " << options->listen.host << ":" << server.Port()
              << ", scores in " << where << std::endl;

    std::atomic<bool> finished = false;
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal can arrive before the server listens, when a stop would be lost.
        while (!finished) {
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    server.Run();
    finished = true;
    // Run() can also end without a signal (the socket failed): wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    store.reset();
    std::cout << "leaderboard-server: stopped" << std::endl;
    return 0;
}
