/*
 * Worker threads raise relaxed atomic counters as they answer, and Render reads them one by one
 * into text without stopping anyone. The numbers of one page may therefore be a few requests
 * apart, which is fine as none guards other data.
 */
#include "Metrics.h"

#include <cstdio>

namespace lb {

namespace {
// Indexed by the value of Action, so the order must stay that of the enum.
constexpr const char* kActionNames[] = {"add", "list", "file", "metrics", "other"};

// Each call's text must fit in 1023 characters, because snprintf returns the full length even when
// it cuts the text short.
void Append(std::string& out, const char* format, auto... values) {
    char line[1024];
    const int n = snprintf(line, sizeof line, format, values...);
    out.append(line, static_cast<size_t>(n));
}
}  // namespace

void Metrics::CountRequest(Action action, int status) {
    // The search stops at the last slot without comparing it: 404 ends at index 5, while 418
    // matches nothing and ends at index 13, whose 0 is rendered as "other".
    size_t i = 0;
    while (i + 1 < kStatuses.size() && kStatuses[i] != status)
        ++i;
    requests_[static_cast<size_t>(action)][i].fetch_add(1, std::memory_order_relaxed);
}

void Metrics::ObserveLatency(Action action, std::chrono::nanoseconds took) {
    Histogram* h = action == Action::Add    ? &addLatency_
                   : action == Action::List ? &listLatency_
                                            : nullptr;
    if (!h)
        return;
    const double seconds = std::chrono::duration<double>(took).count();
    size_t bucket = 0;
    // A time equal to a bound belongs to that bound's bucket, as "le" demands. 0.3 ms is above
    // 0.0001 and 0.00025 but not 0.0005, so it counts in bucket 2; anything over 2.5 s ends in
    // bucket 14, the +Inf one.
    while (bucket < kBuckets.size() && seconds > kBuckets[bucket])
        ++bucket;
    h->counts[bucket].fetch_add(1, std::memory_order_relaxed);
    h->sumNanoseconds.fetch_add(static_cast<uint64_t>(took.count()), std::memory_order_relaxed);
}

std::string Metrics::Render(uint64_t openConnections) const {
    std::string out;
    out +=
        "# HELP leaderboard_requests_total Requests answered, by action and status.\n"
        "# TYPE leaderboard_requests_total counter\n";
    // Combinations never counted are left out, which keeps the page short.
    for (size_t a = 0; a < kActions; ++a)
        for (size_t s = 0; s < kStatuses.size(); ++s)
            if (const uint64_t n = requests_[a][s].load(std::memory_order_relaxed))
                Append(out, "leaderboard_requests_total{action=\"%s\",status=\"%s\"} %llu\n",
                       kActionNames[a],
                       kStatuses[s] ? std::to_string(kStatuses[s]).c_str() : "other",
                       static_cast<unsigned long long>(n));
    Append(out,
           "# HELP leaderboard_store_errors_total Adds and lists the store failed.\n"
           "# TYPE leaderboard_store_errors_total counter\n"
           "leaderboard_store_errors_total %llu\n"
           "# HELP leaderboard_refused_connections_total Connections closed at once, over "
           "--max-connections.\n"
           "# TYPE leaderboard_refused_connections_total counter\n"
           "leaderboard_refused_connections_total %llu\n"
           "# HELP leaderboard_open_connections Connections open now.\n"
           "# TYPE leaderboard_open_connections gauge\n"
           "leaderboard_open_connections %llu\n",
           static_cast<unsigned long long>(storeErrors_.load(std::memory_order_relaxed)),
           static_cast<unsigned long long>(refused_.load(std::memory_order_relaxed)),
           static_cast<unsigned long long>(openConnections));
    for (const auto& [name, h] :
         {std::pair{"add", &addLatency_}, std::pair{"list", &listLatency_}}) {
        Append(out,
               "# HELP leaderboard_%s_seconds Time from a request read to its answer.\n"
               "# TYPE leaderboard_%s_seconds histogram\n",
               name, name);
        // Buckets are stored apart but the format wants running totals: counts of 3, 1 and 2 come
        // out as 3, 4 and 6. The final total also serves as the count, so it agrees with the +Inf
        // bucket even while other threads are counting.
        uint64_t cumulative = 0;
        for (size_t b = 0; b <= kBuckets.size(); ++b) {
            cumulative += h->counts[b].load(std::memory_order_relaxed);
            if (b < kBuckets.size())
                Append(out, "leaderboard_%s_seconds_bucket{le=\"%g\"} %llu\n", name, kBuckets[b],
                       static_cast<unsigned long long>(cumulative));
            else
                Append(out, "leaderboard_%s_seconds_bucket{le=\"+Inf\"} %llu\n", name,
                       static_cast<unsigned long long>(cumulative));
        }
        Append(out, "leaderboard_%s_seconds_sum %.9f\nleaderboard_%s_seconds_count %llu\n", name,
               static_cast<double>(h->sumNanoseconds.load(std::memory_order_relaxed)) / 1e9, name,
               static_cast<unsigned long long>(cumulative));
    }
    return out;
}

}  // namespace lb
