#pragma once
// The service's counters, read by GET /metrics in the Prometheus text format: requests by action
// and status, store errors, refused connections, open connections, and add and list latency
// histograms. Counting is lock-free, so every worker thread counts as it answers.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace lb {

class Metrics final {
  public:
    enum class Action { Add, List, File, Metrics, Other };
    static constexpr size_t kActions = 5;

    void CountRequest(Action action, int status);
    // The time from a request read to its answer, for adds and lists.
    void ObserveLatency(Action action, std::chrono::nanoseconds took);
    void CountStoreError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }
    void CountRefusedConnection() { refused_.fetch_add(1, std::memory_order_relaxed); }

    std::string Render(uint64_t openConnections) const;

  private:
    // The statuses the service answers with; any other counts under the last.
    static constexpr std::array<int, 14> kStatuses = {200, 204, 304, 400, 403, 404, 405,
                                                      408, 413, 414, 431, 500, 503, 0};
    // Upper bounds in seconds; the last bucket is +Inf.
    static constexpr std::array<double, 14> kBuckets = {
        0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5};
    struct Histogram {
        std::array<std::atomic<uint64_t>, kBuckets.size() + 1> counts{};
        std::atomic<uint64_t> sumNanoseconds{0};
    };

    std::array<std::array<std::atomic<uint64_t>, kStatuses.size()>, kActions> requests_{};
    Histogram addLatency_;
    Histogram listLatency_;
    std::atomic<uint64_t> storeErrors_{0};
    std::atomic<uint64_t> refused_{0};
};

}  // namespace lb
