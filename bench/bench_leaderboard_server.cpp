// The leaderboard service on loopback, 8 clients with one request in flight each, against the
// limits of its stores measured in the same run: a raw SQLite loop with the service's settings
// and statements, and redis-benchmark -c 8 on the same redis-server. Then the same 8 clients
// beside 10,000 idle connections and 200 clients sending their headers a byte a second. The
// service runs as its executable, as an operator starts it. Prints each ratio with its goal.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "SqliteStore.h"
#include "support/LocalService.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::ChildProcess;
using testing_support::RawConnection;

// Every full run makes 8 x 25,000 = 200,000 requests, whatever the number of clients; the crowd
// run makes a fifth of that.
constexpr int kClients = 8;
constexpr int kRequestsPerClient = 25'000;
// The crowd holds 10,000 + 200 connections, which has to stay under the --max-connections of
// 12,000 that Service passes, with room left for the active clients and the /metrics polls.
constexpr int kIdleConnections = 10'000;
constexpr int kSlowClients = 200;
const std::string kServer = QUILL_BINARY_DIR "/tools/leaderboard-server/leaderboard-server";
// The request targets take their keys from here. No key is passed on the service's command line,
// so these defaults must be the ones it accepts.
const lb::Keys kKeys;

// What one benchmark measured. The raw loops and redis-benchmark give only a rate and leave both
// percentiles at 0, which Report reads as "no latency measured".
struct Figure {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

// Results by the name given to Report. main looks them up by the same strings after the runs, so a
// name changed in one place only makes its line vanish from the summary. A second result under a
// name replaces the first.
std::map<std::string, Figure>& Figures() {
    static std::map<std::string, Figure> figures;
    return figures;
}

// The benchmarks use manual time, so `seconds` is what the library shows for the iteration;
// starting the service and filling vectors stay out of it.
void Report(benchmark::State& state, const std::string& name, const Figure& f, double seconds) {
    state.SetIterationTime(seconds);
    state.counters["per_s"] = f.perSecond;
    if (f.p99Ms > 0) {
        state.counters["p50_ms"] = f.p50Ms;
        state.counters["p99_ms"] = f.p99Ms;
    }
    Figures()[name] = f;
}

Figure FromLatencies(std::vector<double>& micros, double seconds) {
    Figure f;
    // Besides avoiding a division of nothing, this keeps size() - 1 below from wrapping around to
    // a huge index.
    if (micros.empty())
        return f;
    std::sort(micros.begin(), micros.end());
    // Takes the sample at the rank rounded down, without interpolating: for 200,000 samples the
    // p99 is at 0.99 x 199,999, index 197,999. The samples must be sorted first.
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    f.perSecond = static_cast<double>(micros.size()) / seconds;
    f.p50Ms = at(0.50) / 1000;
    f.p99Ms = at(0.99) / 1000;
    return f;
}

// The executable on a free port, its log to /dev/null (written all the same), accepting.
class Service {
  public:
    explicit Service(const std::vector<std::string>& args)
        : port_(testing_support::FreeLoopbackPort()), process_([&] {
              // The second "sh" becomes $0 and the words after it "$@", so no argument is parsed
              // by the shell again. exec puts the service in the shell's place, so the process
              // that ChildProcess started is the service itself.
              std::vector<std::string> argv = {"sh",
                                               "-c",
                                               "exec \"$@\" > /dev/null",
                                               "sh",
                                               kServer,
                                               "--listen",
                                               "127.0.0.1:" + std::to_string(port_),
                                               "--max-connections",
                                               "12000"};
              argv.insert(argv.end(), args.begin(), args.end());
              return argv;
          }()) {
        // The constructor returns only once the port accepts, so callers may connect at once
        // without retrying.
        testing_support::WaitUntilAccepting(port_);
    }
    int port() const { return port_; }
    // The service's own count of open connections, from /metrics.
    long OpenConnections() const {
        const auto metrics = RawConnection(port_).Get("/metrics");
        // The newline in front ties the match to the start of a line, so comment lines of the
        // metrics text that mention the same name are passed over.
        const std::string name = "\nleaderboard_open_connections ";
        const size_t at = metrics ? metrics->body.find(name) : std::string::npos;
        // -1 stands for no answer or no such metric. The crowd run's wait compares with "less
        // than", so it treats -1 as "not there yet" and polls again.
        return at == std::string::npos ? -1 : std::stol(metrics->body.substr(at + name.size()));
    }

  private:
    // Declared before process_ because members are initialised in this order, and the lambda that
    // builds the command line already reads the port.
    int port_;
    ChildProcess process_;
};

// One benchmark client's kept-alive connection: a request out, its whole answer in, with no
// allocation between the two; the status of the answer, or 0 when the connection failed.
class ClientConnection {
  public:
    explicit ClientConnection(int port) : connection_(port) {}

    // Sends one request and receives until AnswerSize finds a complete answer at the front of the
    // buffer. Bytes beyond that answer are kept for the next call, so the buffer starts at an
    // answer's first byte on every entry.
    int Exchange(std::string_view request) {
        if (!connection_.Send(request))
            return 0;
        size_t whole = 0;
        while ((whole = AnswerSize()) == 0) {
            if (filled_ == sizeof buffer_)
                return 0;  // an answer larger than the lists measured here
            const ssize_t n =
                recv(connection_.fd(), buffer_ + filled_, sizeof buffer_ - filled_, 0);
            // 0 means the service closed the connection and a negative value an error; either way
            // the answer cannot be completed.
            if (n <= 0)
                return 0;
            filled_ += static_cast<size_t>(n);
        }
        // In "HTTP/1.1 200 OK" the version takes 8 characters and the space one, so the code
        // starts at offset 9; atoi stops at the space after it.
        const int status = std::atoi(buffer_ + 9);
        // memmove, since the two ranges may overlap when more is left over than was consumed.
        std::memmove(buffer_, buffer_ + whole, filled_ - whole);
        filled_ -= whole;
        return status;
    }

  private:
    // The size of the first answer once all of it is in, else 0.
    size_t AnswerSize() const {
        const std::string_view in(buffer_, filled_);
        const size_t end = in.find("\r\n\r\n");
        if (end == std::string_view::npos)
            return 0;
        constexpr std::string_view kLength = "\r\nContent-Length: ";
        // Only the header part is searched, so the same text in a body cannot match. The name is
        // compared byte for byte, capitals included, and an answer without it counts as having no
        // body.
        const size_t at = in.substr(0, end).find(kLength);
        // strtoul needs no terminating zero here: the digits are followed by a line end that has
        // already been received, because the blank line was found further on.
        const size_t body = at == std::string_view::npos
                                ? 0
                                : std::strtoul(buffer_ + at + kLength.size(), nullptr, 10);
        // The 4 is the blank line's "\r\n\r\n". With headers ending at 100 and a body of 20, the
        // answer is whole at 124 bytes; at 123 the result is still 0 and Exchange reads on.
        return filled_ >= end + 4 + body ? end + 4 + body : 0;
    }

    RawConnection connection_;
    // A fixed array, so receiving never allocates; it also caps headers and body together at 16
    // KiB.
    char buffer_[16384];
    size_t filled_ = 0;
};

// `clients` clients, each on its own kept-alive connection, send `perClient` requests one after
// the other; the seconds they took in all go to `seconds`. Each client is a thread that blocks on
// its connection: one thread over all connections with epoll, as redis-benchmark does, measured
// a quarter of this for the service, whose answers come on many threads at once.
Figure RunClients(int port, int perClient, const std::function<std::string(int, int)>& target,
                  double* seconds, bool* failed, int clients = kClients, int status = 200) {
    // One vector per client, all made before the threads start, so each thread appends to its own
    // without a lock.
    std::vector<std::vector<double>> latencies(clients);
    std::vector<std::thread> threads;
    std::atomic<int> ready = 0;
    std::atomic<bool> go = false;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            // Connecting and building every request happen before the client reports ready, so
            // neither counts in the latencies or in the total time.
            ClientConnection connection(port);
            std::vector<std::string> requests;
            // `target` is called from all client threads at once, so it must not change shared
            // state; the targets in use read only constants and their arguments.
            for (int i = 0; i < perClient; ++i)
                requests.push_back(testing_support::RawGet(target(c, i)));
            latencies[c].reserve(perClient);
            ++ready;
            // Clients spin here rather than sleep, so that they all start within moments of `go`
            // and the load is at its full width from the beginning.
            while (!go)
                std::this_thread::yield();
            for (const std::string& request : requests) {
                const auto start = Clock::now();
                const int answered = connection.Exchange(request);
                latencies[c].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
                // A client stops at its first unexpected status, and the caller then drops the
                // whole run instead of reporting a rate made of errors.
                if (answered != status) {
                    *failed = true;
                    return;
                }
            }
        });
    while (ready < clients)
        std::this_thread::sleep_for(1ms);
    // Read before `go` is set, so no request can fall ahead of the measured span.
    const auto start = Clock::now();
    go = true;
    for (auto& t : threads)
        t.join();
    *seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The percentiles are taken over the requests of all clients together, and the rate is their
    // total over the shared wall time, not an average of per-client rates.
    std::vector<double> all;
    for (auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    return FromLatencies(all, *seconds);
}

std::string AddTarget(int client, int i) {
    // Client number and index together make each name unique within a run, so the board grows with
    // every add instead of updating a few players.
    std::string target = "/lb/" + kKeys.write + "/add/p";
    target += std::to_string(client);
    target += "+";
    target += std::to_string(i);
    target += "/";
    // A fixed sequence of scores from 0 to 99,999, the same on every run: client 2 at i = 13 gives
    // 102,947 + 2, so 2949.
    target += std::to_string((i * 7919 + client) % 100000);
    return target;
}

std::string ListTarget(int, int) {
    // The same ten entries as the raw loops read: 0 and 10 are bound to the SQLite statement, and
    // ranks 0 to 9 are asked of Redis. The parameters are there only to fit the signature
    // RunClients takes.
    return "/lb/" + kKeys.read + "/pipe/0/10";
}

std::string MixedTarget(int client, int i) {
    // Odd requests list and even ones add, half and half. The 100 added to the client number keeps
    // these names apart from those of a plain add run with 8 or 64 clients.
    return i % 2 ? ListTarget(client, i) : AddTarget(client + 100, i);
}

void MeasureService(benchmark::State& state, const std::string& name, int port,
                    const std::function<std::string(int, int)>& target, int clients = kClients) {
    double seconds = 0;
    bool failed = false;
    // Splits the same total over any number of clients: 25,000 x 8 / 64 = 3125 each. Multiplying
    // first matters, as 25,000 / 64 would round down to 390 before the multiplication.
    const Figure f = RunClients(port, kRequestsPerClient * kClients / clients, target, &seconds,
                                &failed, clients);
    // A failed run stores no figure, so the summary leaves out the lines that need it.
    if (failed)
        return state.SkipWithError("a request failed");
    Report(state, name, f, seconds);
}

// The HTTP side alone: a path that no store answers (404).
void BM_Http_NotFound(benchmark::State& state) {
    testing_support::TempDir dir;
    for (auto _ : state) {
        Service service({"--db", (dir / "none.db").string()});
        double seconds = 0;
        bool failed = false;
        // Calls RunClients directly because MeasureService counts any status but 200 as a failure,
        // and here 404 is the expected one.
        const Figure f = RunClients(
            service.port(), kRequestsPerClient, [](int, int) { return std::string("/missing"); },
            &seconds, &failed, kClients, 404);
        if (failed)
            return state.SkipWithError("a request failed");
        Report(state, "http alone (404)", f, seconds);
    }
}

// --- SQLite alone, with the service's settings and statements --------------------------------

sqlite3* OpenRaw(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's lock on the connection, so a connection opened here may be used by
    // only one thread at a time. The callers open a separate one for each thread.
    sqlite3_open_v2(file.c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Settings and statements come from the service's own code, so a change there reaches the raw
    // side too and the ratios keep comparing like with like.
    lb::ApplyServiceSettings(db);
    sqlite3_exec(db, lb::ServiceStatements().schema, nullptr, nullptr, nullptr);
    return db;
}

// Passive checkpoints twice a second on their own connection, as the service runs them.
class Checkpoints {
  public:
    explicit Checkpoints(const std::filesystem::path& file)
        : db_(OpenRaw(file)), thread_([this] {
              while (!stop_) {
                  std::this_thread::sleep_for(500ms);
                  // A passive checkpoint copies what it can without waiting for readers or the
                  // writer, so it does not block the adds being timed.
                  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                            nullptr);
              }
          }) {}
    ~Checkpoints() {
        // The order matters: the thread uses the connection until it has been joined, so closing
        // comes last. The join can take up to the half second the thread may be sleeping.
        stop_ = true;
        thread_.join();
        sqlite3_close(db_);
    }

  private:
    sqlite3* db_;
    std::atomic<bool> stop_ = false;
    // Has to stay the last member: the thread starts during construction and reads db_ and stop_
    // at once.
    std::thread thread_;
};

void BM_Sqlite_RawAddOnePerTransaction(benchmark::State& state) {
    testing_support::TempDir dir;
    for (auto _ : state) {
        sqlite3* db = OpenRaw(dir / "raw.db");
        Checkpoints checkpoints(dir / "raw.db");
        sqlite3_stmt* add = nullptr;
        sqlite3_prepare_v2(db, lb::ServiceStatements().add, -1, &add, nullptr);
        constexpr int kAdds = kClients * kRequestsPerClient;
        // Names are built ahead so that the timed loop holds little but SQLite's work. They must
        // also outlive each step, as SQLITE_STATIC makes SQLite read the text in place instead of
        // copying it.
        std::vector<std::string> names;
        for (int i = 0; i < kAdds; ++i) {
            std::string& name = names.emplace_back("p");
            name += std::to_string(i % kClients);
            name += ' ';
            name += std::to_string(i);
        }
        const auto start = Clock::now();
        // No BEGIN is issued, so every step commits a transaction of its own. This is the limit
        // that the service's group commit is measured against.
        for (int i = 0; i < kAdds; ++i) {
            sqlite3_bind_text(add, 1, names[i].data(), static_cast<int>(names[i].size()),
                              SQLITE_STATIC);
            // The largest product, 199,999 x 7919 = 1,583,792,081, still fits an int; many more
            // adds would need a wider type.
            sqlite3_bind_int(add, 2, (i * 7919) % 100000);
            sqlite3_bind_int64(add, 3, i + 1);
            if (sqlite3_step(add) != SQLITE_DONE)
                state.SkipWithError("sqlite add failed");
            // Without the reset, the next round's binds would be refused, since a stepped
            // statement takes no new values.
            sqlite3_reset(add);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        sqlite3_finalize(add);
        sqlite3_close(db);
        Report(state, "sqlite raw add", {kAdds / seconds, 0, 0}, seconds);
    }
}

std::filesystem::path ServiceDb() {
    // One folder for the whole process: BM_Sqlite_ServiceAdd fills the file, and the two list
    // benchmarks read the board it left.
    static testing_support::TempDir dir;
    return dir / "service.db";
}

void BM_Sqlite_ServiceAdd(benchmark::State& state) {
    for (auto _ : state) {
        Service service({"--db", ServiceDb().string()});
        MeasureService(state, "sqlite service add", service.port(), AddTarget);
    }
}

// Group commit grows with the adds that come together: with 64 clients a transaction holds up
// to 64 adds, where 8 clients make at most 8.
void BM_Sqlite_ServiceAdd64Clients(benchmark::State& state) {
    // A folder of its own, so that the run starts on an empty board and leaves alone the one the
    // list benchmarks read.
    testing_support::TempDir dir;
    for (auto _ : state) {
        Service service({"--db", (dir / "many.db").string()});
        MeasureService(state, "sqlite service add, 64 clients", service.port(), AddTarget, 64);
    }
}

void BM_Sqlite_ServiceList(benchmark::State& state) {
    for (auto _ : state) {
        Service service({"--db", ServiceDb().string()});
        MeasureService(state, "sqlite service list", service.port(), ListTarget);
    }
}

// The same top-ten read on the service's file by `kClients` threads, each with its own
// connection, as the service's readers are.
void BM_Sqlite_RawList(benchmark::State& state) {
    // OpenRaw creates a missing file, so without this check a filtered run would time reads of an
    // empty board.
    if (!std::filesystem::exists(ServiceDb()))
        return state.SkipWithError("lists the board that BM_Sqlite_ServiceAdd fills");
    for (auto _ : state) {
        std::vector<std::thread> threads;
        std::atomic<bool> go = false;
        std::atomic<int> ready = 0;
        std::vector<sqlite3*> connections;
        for (int t = 0; t < kClients; ++t)
            connections.push_back(OpenRaw(ServiceDb()));
        // `db` is captured by value because the loop variable changes with each turn; the rest is
        // shared by reference and outlives the threads, which are joined below.
        for (sqlite3* db : connections)
            threads.emplace_back([&, db] {
                sqlite3_stmt* top = nullptr;
                sqlite3_prepare_v2(db, lb::ServiceStatements().top, -1, &top, nullptr);
                // Counted only once the statement is prepared, so the timed part is reads alone;
                // `go` then releases the threads together, as in RunClients.
                ++ready;
                while (!go)
                    std::this_thread::yield();
                for (int i = 0; i < kRequestsPerClient; ++i) {
                    sqlite3_bind_int(top, 1, 0);
                    sqlite3_bind_int(top, 2, 10);
                    // Steps to the end so that all ten rows are really fetched; DoNotOptimize
                    // keeps the column read from being dropped as unused.
                    while (sqlite3_step(top) == SQLITE_ROW)
                        benchmark::DoNotOptimize(sqlite3_column_text(top, 0));
                    sqlite3_reset(top);
                }
                // Finalised before the close, since sqlite3_close refuses a connection that still
                // has statements.
                sqlite3_finalize(top);
                sqlite3_close(db);
            });
        while (ready < kClients)
            std::this_thread::sleep_for(1ms);
        const auto start = Clock::now();
        go = true;
        for (auto& t : threads)
            t.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Report(state, "sqlite raw list", {kClients * kRequestsPerClient / seconds, 0, 0}, seconds);
    }
}

// --- Redis: the service against redis-benchmark on the same server --------------------------

testing_support::RedisServer& Redis() {
    // Started on first use and shared by all Redis benchmarks, so the lists, both the service's
    // and the raw one, read the board that the add runs filled.
    static testing_support::RedisServer redis;
    return redis;
}

void BM_Redis_ServiceAdd(benchmark::State& state) {
    for (auto _ : state) {
        Service service({"--redis", "127.0.0.1:" + std::to_string(Redis().port())});
        MeasureService(state, "redis service add", service.port(), AddTarget);
    }
}

void BM_Redis_ServiceAdd64Clients(benchmark::State& state) {
    for (auto _ : state) {
        Service service({"--redis", "127.0.0.1:" + std::to_string(Redis().port())});
        // Runs on the board the 8-client run left: clients 0 to 7 repeat adds made there, while
        // the other 56 bring new names.
        MeasureService(state, "redis service add, 64 clients", service.port(), AddTarget, 64);
    }
}

void BM_Redis_ServiceList(benchmark::State& state) {
    for (auto _ : state) {
        Service service({"--redis", "127.0.0.1:" + std::to_string(Redis().port())});
        MeasureService(state, "redis service list", service.port(), ListTarget);
    }
}

// redis-benchmark's requests per second for one command, 8 clients, one request in flight each.
double RedisBenchmark(const std::string& command) {
    // The command goes into the shell line unquoted, so its words become separate arguments. -n
    // asks for the same 200,000 requests as the service gets, and -r makes each __rand_int__ a
    // random number below 1,000,000.
    const std::string line = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(Redis().port()) +
                             " -c " + std::to_string(kClients) + " -n " +
                             std::to_string(kClients * kRequestsPerClient) + " -r 1000000 --csv " +
                             command + " 2>/dev/null";
    FILE* out = popen(line.c_str(), "r");
    if (!out)
        return 0;
    char row[512];
    double perSecond = 0;
    while (fgets(row, sizeof row, out)) {
        // "ZADD ...","90090.09",...: the second field of the row after the header.
        const std::string text(row);
        const size_t second = text.find("\",\"");
        // The header row starts with "test" and is skipped. The 3 steps over the separator's
        // quote, comma and quote, and atof then stops at the closing quote: 90090.09 in the row
        // above.
        if (second != std::string::npos && text.rfind("\"test\"", 0) != 0)
            perSecond = std::atof(text.c_str() + second + 3);
    }
    pclose(out);
    // Still 0 when no result row came, for instance when the tool is not installed; both callers
    // turn that into a skipped benchmark.
    return perSecond;
}

void BM_Redis_RawZaddGt(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        // A key of its own, so these random members do not end up on the board that the list
        // benchmarks read.
        const double perSecond = RedisBenchmark("ZADD bench:zadd GT __rand_int__ m:__rand_int__");
        if (perSecond <= 0)
            return state.SkipWithError("redis-benchmark did not run (redis-tools)");
        // This time includes starting redis-benchmark and serves only as the iteration time; the
        // ratio uses the rate the tool itself reports.
        Report(state, "redis raw zadd", {perSecond, 0, 0},
               std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_Redis_RawZrangeRev(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        const double perSecond =
            RedisBenchmark(std::string("ZRANGE ") + lb::kDefaultRedisKey + " 0 9 REV WITHSCORES");
        if (perSecond <= 0)
            return state.SkipWithError("redis-benchmark did not run (redis-tools)");
        Report(state, "redis raw zrange", {perSecond, 0, 0},
               std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// --- A crowd of idle and slow connections beside the 8 active clients ------------------------

void BM_Crowd_Mixed(benchmark::State& state) {
    const bool crowd = state.range(0) != 0;
    testing_support::TempDir dir;
    for (auto _ : state) {
        Service service({"--db", (dir / "crowd.db").string()});
        std::vector<RawConnection> held;
        std::atomic<bool> stop = false;
        std::thread slow;
        if (crowd) {
            // Reserved for all, so that connections are not moved while the vector grows. It does
            // not change once the slow thread starts, which therefore reads it without a lock.
            held.reserve(kIdleConnections + kSlowClients);
            const auto opening = Clock::now();
            // The position decides the role: 0 to 9,999 stay idle, and 10,000 to 10,199 are the
            // ones the slow thread writes to.
            for (int i = 0; i < kIdleConnections + kSlowClients; ++i) {
                held.emplace_back(service.port());
                if (!held.back().connected())
                    return state.SkipWithError("cannot open the idle connections (ulimit -n)");
            }
            std::fprintf(stderr, "opened %zu connections in %.2f s\n", held.size(),
                         std::chrono::duration<double>(Clock::now() - opening).count());
            // The slow ones send their request a byte a second, never finishing in time.
            slow = std::thread([&] {
                const std::string request = testing_support::RawGet(ListTarget(0, 0));
                for (size_t at = 0; !stop && at < request.size(); ++at) {
                    for (int i = kIdleConnections; i < kIdleConnections + kSlowClients; ++i)
                        held[i].Send(request.substr(at, 1));
                    // The second is cut into 100 waits of 10 ms so that `stop` is noticed quickly
                    // and the join does not hold up the benchmark.
                    for (int tick = 0; tick < 100 && !stop; ++tick)
                        std::this_thread::sleep_for(10ms);
                }
            });
            // A connect can succeed while the connection still waits in the kernel's queue, so the
            // run starts only when the service itself counts the crowd, or gives up after 5
            // seconds.
            const auto openBy = Clock::now() + 5s;
            long open = 0;
            while ((open = service.OpenConnections()) < kIdleConnections + kSlowClients &&
                   Clock::now() < openBy)
                std::this_thread::sleep_for(10ms);
            if (open < kIdleConnections + kSlowClients) {
                // The thread has to be joined before this return: destroying a std::thread that is
                // still running ends the whole program.
                stop = true;
                slow.join();
                return state.SkipWithError(
                    ("the service holds only " + std::to_string(open) + " connections").c_str());
            }
        }
        double seconds = 0;
        bool failed = false;
        // Fewer requests, so that the crowd stays within the header timeout all along.
        const Figure f =
            RunClients(service.port(), kRequestsPerClient / 5, MixedTarget, &seconds, &failed);
        stop = true;
        // Without the crowd no thread was started, and joining an empty std::thread throws. With
        // it, the join also ends the use of `held` before the connections close.
        if (slow.joinable())
            slow.join();
        if (failed)
            return state.SkipWithError("a request failed");
        Report(state, crowd ? "crowd mixed" : "alone mixed", f, seconds);
    }
}

// Benchmarks run in the order registered here, and some rely on it: the SQLite and Redis adds must
// come before the lists that read their boards. One iteration is enough, as each already makes
// many thousands of requests.
BENCHMARK(BM_Http_NotFound)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_RawAddOnePerTransaction)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_ServiceAdd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_ServiceAdd64Clients)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_ServiceList)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_RawList)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redis_ServiceAdd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redis_ServiceAdd64Clients)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redis_ServiceList)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redis_RawZaddGt)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redis_RawZrangeRev)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// Argument 0 runs the mixed load alone and 1 runs it beside the crowd; the last ratio in the
// summary needs both.
BENCHMARK(BM_Crowd_Mixed)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, const char* over, const char* under, double goal, bool atLeast) {
    const auto& f = Figures();
    // Prints nothing when either side is absent, as after a filtered or skipped benchmark, and so
    // never divides by zero.
    if (!f.count(over) || !f.count(under) || f.at(under).perSecond <= 0)
        return;
    const double ratio = f.at(over).perSecond / f.at(under).perSecond;
    // `atLeast` gives the goal's direction: 150,000/s over 100,000/s is 1.50, which meets a goal
    // of at least 1.5 but would miss one of at most 1.4.
    const bool met = atLeast ? ratio >= goal : ratio <= goal;
    std::printf("  %-34s %9.0f/s / %9.0f/s = %5.2f  (goal %s %.1f: %s)\n", what,
                f.at(over).perSecond, f.at(under).perSecond, ratio, atLeast ? ">=" : "<=", goal,
                met ? "met" : "MISSED");
}

void PrintLatency(const char* name, double goalMs) {
    const auto& f = Figures();
    if (!f.count(name))
        return;
    std::printf("  %-34s p50 %.3f ms, p99 %.3f ms  (goal p99 < %.0f ms: %s)\n", name,
                f.at(name).p50Ms, f.at(name).p99Ms, goalMs,
                f.at(name).p99Ms < goalMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // 8 clients, the service's threads and the stores share the machine: a pinning inherited
    // from a single-thread benchmark run would measure one core's scheduling instead.
    cpu_set_t all;
    CPU_ZERO(&all);
    for (long cpu = 0; cpu < sysconf(_SC_NPROCESSORS_ONLN); ++cpu)
        CPU_SET(cpu, &all);
    // Processes and threads started later inherit this mask, so it reaches the service and
    // redis-server as well as the clients.
    sched_setaffinity(0, sizeof all, &all);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Raises the soft limit to the hard one, for this process and the ones it starts: the crowd
    // run needs over 10,200 descriptors here and as many again in the service.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("leaderboard service, %d clients on loopback, against its stores' own limits:\n",
                kClients);
    // A goal above 1 is possible because the service can put adds of several clients into one
    // transaction, while the raw loop commits each alone.
    PrintRatio("SQLite add (group commit) / raw", "sqlite service add", "sqlite raw add", 1.5,
               true);
    PrintRatio("SQLite add, 64 clients / raw", "sqlite service add, 64 clients", "sqlite raw add",
               1.5, true);
    PrintRatio("SQLite list / raw", "sqlite service list", "sqlite raw list", 0.8, true);
    PrintRatio("Redis add / ZADD GT", "redis service add", "redis raw zadd", 0.8, true);
    PrintRatio("Redis add, 64 clients / ZADD GT", "redis service add, 64 clients", "redis raw zadd",
               0.8, true);
    PrintRatio("Redis list / ZRANGE REV", "redis service list", "redis raw zrange", 0.8, true);
    for (const char* name : {"http alone (404)", "sqlite service add", "sqlite service list",
                             "redis service add", "redis service list", "alone mixed"})
        PrintLatency(name, 2);
    // The mixed load gets a looser bound beside the crowd, 5 ms where the same load alone has 2
    // ms.
    PrintLatency("crowd mixed", 5);
    PrintRatio("with 10,000 idle + 200 slow / alone", "crowd mixed", "alone mixed", 0.8, true);
    // Missed goals show only in the printed text; the exit code stays 0, so a script has to look
    // for MISSED.
    return 0;
}
