// The leaderboard service on loopback: 8 concurrent clients send 10,000 add and 10,000 list
// requests, against the SQLite store and against a real redis-server. Reports requests per second
// and the 99th percentile latency (goal with SQLite: over 5,000 per second, under 5 ms).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "support/LocalService.h"
#include "support/TempDir.h"

namespace {

constexpr int kClients = 8;
constexpr int kAddsPerClient = 10'000 / kClients;
constexpr int kListsPerClient = 10'000 / kClients;

using Clock = std::chrono::steady_clock;

// The service as it runs: every request formats its log line and writes it out.
class NullLog {
  public:
    void Write(const std::string& line) {
        std::lock_guard lock(mutex_);
        out_ << line << std::endl;
    }

  private:
    std::mutex mutex_;
    std::ofstream out_{"/dev/null"};
};

// One client: its adds and lists interleaved, each request's latency in microseconds.
std::vector<double> RunClient(int port, int client, bool* failed) {
    const lb::Keys keys;
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_url_encode(false);
    http.set_tcp_nodelay(true);  // as libcurl, the game's client, does
    std::vector<double> latencies;
    latencies.reserve(kAddsPerClient + kListsPerClient);
    for (int i = 0; i < kAddsPerClient + kListsPerClient; ++i) {
        const bool add = i % 2 == 0;
        const std::string target = add ? "/lb/" + keys.write + "/add/p" + std::to_string(client) +
                                             "+" + std::to_string(i / 2) + "/" +
                                             std::to_string((i * 7919 + client) % 100000)
                                       : "/lb/" + keys.read + "/pipe/0/10";
        const auto start = Clock::now();
        auto response = http.Get(target);
        latencies.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!response || response->status != 200)
            *failed = true;
    }
    return latencies;
}

void Serve(benchmark::State& state, std::unique_ptr<lb::ScoreStore> store) {
    NullLog log;
    lb::LeaderboardServer server(*store, lb::Keys{}, [&log](const std::string& line) { log.Write(line); });
    std::string error;
    if (!server.Bind("127.0.0.1", 0, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::thread serving([&] { server.Run(); });
    while (!server.IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::vector<double> all;
    double seconds = 0;
    bool failed = false;
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(kClients);
        std::vector<std::thread> clients;
        const auto start = Clock::now();
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] { perClient[c] = RunClient(server.Port(), c, &failed); });
        for (auto& t : clients)
            t.join();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        for (auto& l : perClient)
            all.insert(all.end(), l.begin(), l.end());
    }
    server.Stop();
    serving.join();
    if (failed) {
        state.SkipWithError("a request failed");
        return;
    }
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) { return all[static_cast<size_t>(q * (all.size() - 1))]; };
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_ms"] = at(0.50) / 1000;
    state.counters["p99_ms"] = at(0.99) / 1000;
    state.counters["requests"] = static_cast<double>(all.size());
}

void BM_LeaderboardService_Sqlite(benchmark::State& state) {
    testing_support::TempDir dir;
    Serve(state, std::make_unique<lb::SqliteStore>(dir / "scores.db"));
}

void BM_LeaderboardService_Redis(benchmark::State& state) {
    testing_support::RedisServer redis;
    Serve(state, std::make_unique<lb::RedisStore>("127.0.0.1", redis.port()));
}

BENCHMARK(BM_LeaderboardService_Sqlite)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaderboardService_Redis)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
