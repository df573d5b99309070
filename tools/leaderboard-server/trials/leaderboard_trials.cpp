// The service's trials as an operator runs them, against the executable on loopback: idle,
// kept-alive and slow clients, pipelines, the log of an absolute-form request, kill -9 during
// write storms, three instances on one Redis, CORS, the served folder, /metrics. Too slow for
// every CI run (the slow clients alone take the header timeout of 10 s): run it with
// tools/leaderboard-server/trials/run. Prints one line per trial and "N passed, N failed".
#include <sqlite3.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "LeaderboardRequest.h"
#include "support/LocalService.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::ChildProcess;
using testing_support::RawConnection;
using testing_support::RawGet;

const std::string kServer = QUILL_BINARY_DIR "/tools/leaderboard-server/leaderboard-server";
const lb::Keys kKeys;
// Counted in Verdict alone, together with `failed`; main prints both and takes its exit status
// from `failed`.
int passed = 0;

// "prefix" and a number, appended (GCC 12's -Wrestrict misreads "literal" + std::string at -O3).
template <class Number>
std::string Text(const char* prefix, Number value) {
    std::string text(prefix);
    text += std::to_string(value);
    return text;
}

int failed = 0;

void Verdict(bool ok, const std::string& trial, const std::string& detail) {
    (ok ? passed : failed)++;
    std::printf("%s  %s: %s\n", ok ? "pass" : "FAIL", trial.c_str(), detail.c_str());
    // The trials are slow, so each line is flushed to show at once, and to be there if a later
    // trial ends the program.
    std::fflush(stdout);
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The executable on a free port, its output into `log`.
class Server {
  public:
    // The shell takes the log path as $1, shifts it away and redirects its output there. Because
    // of exec the server replaces the shell under the same process id, so a signal to process_
    // reaches the server and not a shell around it. The trial's own `args` follow --listen.
    Server(const std::vector<std::string>& args, const std::filesystem::path& log)
        : port_(testing_support::FreeLoopbackPort()), process_([&] {
              std::vector<std::string> argv = {"sh",
                                               "-c",
                                               "out=$1; shift; exec \"$@\" > \"$out\" 2>&1",
                                               "sh",
                                               log.string(),
                                               kServer,
                                               "--listen",
                                               Text("127.0.0.1:", port_)};
              argv.insert(argv.end(), args.begin(), args.end());
              return argv;
          }()) {
        // Trials connect as soon as the constructor returns, so it must not return before the port
        // accepts.
        testing_support::WaitUntilAccepting(port_);
    }
    int port() const { return port_; }
    // SIGKILL leaves the server no chance to flush or close anything. Wait() then makes sure that
    // the process is gone before the caller looks at its files.
    void Kill() { process_.Signal(SIGKILL), process_.Wait(); }

  private:
    // Must stay declared before process_: members are initialised in that order, and the lambda
    // that builds the command line reads port_.
    int port_;
    ChildProcess process_;
};

// Add("n4", 4) gives "/lb/", the write key, then "/add/n4/4".
std::string Add(const std::string& name, int score) {
    return "/lb/" + kKeys.write + "/add/" + name + Text("/", score);
}
// The answer holds one line per entry, so the trials count its newlines. Those that count entries
// ask for 1000, above the number they store.
std::string List(int count = 10) {
    return "/lb/" + kKeys.read + Text("/pipe/0/", count);
}

// How long a new client waits for its list while `held` connections stay open.
std::optional<double> ProbeMs(int port) {
    // The clock starts before the connection is made, so time spent waiting to be accepted counts
    // too. No answer and an answer other than 200 both give nullopt.
    const auto start = Clock::now();
    RawConnection probe(port, 10s);
    const auto answer = probe.Get(List());
    if (!answer || answer->status != 200)
        return std::nullopt;
    return Ms(Clock::now() - start);
}

void IdleConnections(const testing_support::TempDir& dir, int count) {
    // 10,000 held and the probe's own: one more than the default limit.
    Server server({"--db", (dir / "idle.db").string(), "--max-connections", "10100"},
                  dir / "idle.log");
    std::vector<RawConnection> held;
    // With the room reserved, the vector does not have to move open connections as it grows.
    held.reserve(count);
    for (int i = 0; i < count; ++i)
        held.emplace_back(server.port());
    const auto waited = ProbeMs(server.port());
    // Looked at after the probe: a server that made room for the new client by dropping idle ones
    // would answer quickly and still fail here.
    const bool allOpen =
        std::all_of(held.begin(), held.end(), [](const RawConnection& c) { return c.connected(); });
    Verdict(
        waited && *waited < 1000 && allOpen, std::to_string(count) + " idle connections",
        waited ? Text("a new client answered in ", *waited) + " ms" : "a new client not answered");
}

void KeptAliveConnections(const testing_support::TempDir& dir) {
    Server server({"--db", (dir / "kept.db").string()}, dir / "kept.log");
    std::vector<RawConnection> kept;
    for (int i = 0; i < 14; ++i) {
        kept.emplace_back(server.port());
        // Each connection completes one request and then stays open, unlike the idle ones, which
        // send nothing. The answer itself is not judged; the verdict rests on the probe.
        kept.back().Get(List());
    }
    const auto waited = ProbeMs(server.port());
    Verdict(
        waited && *waited < 1000, "14 kept-alive connections",
        waited ? Text("a new client answered in ", *waited) + " ms" : "a new client not answered");
}

void SlowHeaderClients(const testing_support::TempDir& dir) {
    Server server({"--db", (dir / "slow.db").string()}, dir / "slow.log");
    constexpr int kSlow = 200;
    std::vector<RawConnection> slow;
    for (int i = 0; i < kSlow; ++i)
        slow.emplace_back(server.port(), 100ms);
    // Longer than the 12 bytes that are sent of it, so no slow client ever completes its request.
    const std::string request = RawGet(List());
    const auto start = Clock::now();
    double worstProbe = 0;
    bool probesAnswered = true;
    int timedOut = 0;
    double firstTimeout = 0;
    // One byte a second from each, for 12 s; a new client asks once a second meanwhile.
    for (size_t at = 0; at < 12 && at < request.size(); ++at) {
        // Bytes keep arriving throughout, so a timeout that began anew with each byte would not
        // fire, and the trial would fail.
        for (RawConnection& c : slow)
            c.Send(request.substr(at, 1));
        const auto waited = ProbeMs(server.port());
        probesAnswered = probesAnswered && waited.has_value();
        worstProbe = std::max(worstProbe, waited.value_or(0));
        // Measured from the start, not from the end of the probe, so slow probes do not stretch
        // the rounds: the round with at = 3 ends 4 s after the start.
        std::this_thread::sleep_until(start + std::chrono::seconds(at + 1));
        // Readable(0ms) only polls, so the clients that have no answer yet do not delay the round.
        for (RawConnection& c : slow)
            if (c.Readable(0ms)) {
                const auto answer = c.Read();
                // The increment runs only for a 408, so timedOut counts those answers, and its old
                // value 0 marks the first. The clients are polled once a second, so the time noted
                // is that coarse.
                if (answer && answer->status == 408 && timedOut++ == 0)
                    firstTimeout = Ms(Clock::now() - start) / 1000;
            }
    }
    Verdict(probesAnswered && worstProbe < 1000 && timedOut == kSlow, "200 slow-header clients",
            Text("new clients answered in at most ", worstProbe) + " ms; " +
                std::to_string(timedOut) + " slow clients answered 408 (first after " +
                std::to_string(firstTimeout) + " s)");
}

void Pipelines(const testing_support::TempDir& dir) {
    // Each size gets its own database, so the adds of the first run are not counted in the second.
    for (int requests : {6, 100}) {
        Server server({"--db", (dir / (Text("pipe", requests) + ".db")).string()},
                      dir / "pipe.log");
        std::string pipeline;
        int adds = 0;
        for (int i = 0; i < requests; ++i) {
            // Two adds, then a list: 6 requests hold 4 adds and 2 lists, 100 hold 67 and 33. The
            // names differ, so each add should leave an entry of its own.
            const bool add = i % 3 != 2;
            pipeline += RawGet(add ? Add(Text("n", i), i) : List(1000));
            adds += add;
        }
        RawConnection c(server.port());
        // The whole pipeline goes out before the first answer is read.
        c.Send(pipeline);
        int answered = 0;
        while (answered < requests) {
            const auto answer = c.Read();
            // The first missing or failed answer ends the count, so `answered` is the length of
            // the unbroken run from the start.
            if (!answer || answer->status != 200)
                break;
            ++answered;
        }
        // Asked on a new connection, after the pipeline's answers. Without an answer `stored` is
        // -1, which can never equal `adds`.
        const auto listed = RawConnection(server.port()).Get(List(1000));
        const long stored =
            listed ? std::count(listed->body.begin(), listed->body.end(), '\n') : -1;
        Verdict(answered == requests && stored == adds, Text("pipeline of ", requests),
                std::to_string(answered) + Text(" answered in order, ", stored) +
                    Text(" of ", adds) + " adds stored");
    }
}

void AbsoluteFormLog(const testing_support::TempDir& dir) {
    const auto log = dir / "absolute.log";
    {
        // The inner scope destroys the server before its log is read.
        Server server({"--db", (dir / "absolute.db").string()}, log);
        RawConnection(server.port()).Get("http://x/lb/" + kKeys.read + "/pipe/0/3");
        RawConnection(server.port()).Send("OPTIONS * HTTP/1.1\r\nHost: x\r\n\r\n");
        // Nobody waits for the answer to OPTIONS, so the server gets a moment to log it.
        std::this_thread::sleep_for(100ms);
    }
    const std::string text = ReadAll(log);
    std::string line;
    std::istringstream lines(text);
    std::string shown;
    // Picks the request lines for the printed detail only; the verdict searches the whole log.
    while (std::getline(lines, line))
        if (line.find(" GET ") != std::string::npos || line.find(" OPTIONS ") != std::string::npos)
            shown += (shown.empty() ? "" : " | ") + line;
    // Two conditions: the request is logged with its key masked, and the read key appears nowhere
    // else in the log either.
    Verdict(text.find("GET http://x/lb/***/pipe/0/3 200") != std::string::npos &&
                text.find(kKeys.read) == std::string::npos,
            "absolute-form request's log line", shown);
}

// Reads the database file directly, without a server in between, so it shows what really reached
// the file. If the query cannot be prepared the set is empty, and the acknowledged names then
// count as lost.
std::set<std::string> StoredNames(const std::filesystem::path& db) {
    std::set<std::string> names;
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c, "SELECT name FROM scores", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(c);
    return names;
}

void KillNineTrials(const testing_support::TempDir& dir, int trials) {
    // One file for all trials: each new server has to open what the last kill left behind.
    const auto db = dir / "storm.db";
    // The seed is fixed, so each run draws the same series of delays.
    std::mt19937 random(20270103);
    long acknowledged = 0;
    long lost = 0;
    for (int trial = 0; trial < trials; ++trial) {
        Server server({"--db", db.string()}, dir / "storm.log");
        // One list per client thread, so no lock is needed; they are read only after the join.
        std::vector<std::vector<std::string>> acked(8);
        std::vector<std::thread> clients;
        for (int c = 0; c < 8; ++c)
            clients.emplace_back([&, c] {
                RawConnection connection(server.port(), 2s);
                // Has no end of its own: the thread leaves when the killed server gives no more
                // answers.
                for (int i = 0;; ++i) {
                    // Trial, client and number make the name unique across the shared file:
                    // t2c5n17 is the eighteenth add of client 5 in trial 2.
                    std::string name = Text("t", trial) + Text("c", c);
                    name += Text("n", i);
                    const auto answer = connection.Get(Add(name, i));
                    if (!answer)
                        return;
                    // Only a 200 is a promise. An add cut off by the kill may be stored or not,
                    // and neither counts as a loss.
                    if (answer->status == 200)
                        acked[c].push_back(name);
                }
            });
        // Between 200 and 799 ms, so the kill lands at varying points of the storm.
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 600));
        server.Kill();
        for (auto& t : clients)
            t.join();
        const std::set<std::string> stored = StoredNames(db);
        for (const auto& names : acked)
            for (const std::string& name : names) {
                ++acknowledged;
                // Adds 1 for a name that was acknowledged but is not in the file.
                lost += !stored.count(name);
            }
    }
    // Requiring some acknowledged adds keeps a storm in which nothing was stored from passing as
    // "none lost".
    Verdict(lost == 0 && acknowledged > 0, std::to_string(trials) + " kill -9 trials",
            std::to_string(acknowledged) + Text(" acknowledged adds, ", lost) +
                " missing after the kill");
}

void ThreeInstancesOnRedis(const testing_support::TempDir& dir) {
    // Declared before the servers, so it is destroyed after them.
    testing_support::RedisServer redis;
    std::vector<std::unique_ptr<Server>> servers;
    for (int i = 0; i < 3; ++i)
        servers.push_back(std::make_unique<Server>(
            std::vector<std::string>{"--redis", Text("127.0.0.1:", redis.port())},
            dir / (Text("redis", i) + ".log")));
    int added = 0;
    for (int i = 0; i < 300; ++i) {
        // The instances take turns: r0 goes to the first, r1 to the second, r2 to the third, r3 to
        // the first again, 100 each.
        const auto answer = RawConnection(servers[i % 3]->port()).Get(Add(Text("r", i), i));
        added += answer && answer->status == 200;
    }
    std::vector<std::string> lists;
    for (auto& s : servers) {
        const auto listed = RawConnection(s->port()).Get(List(1000));
        lists.push_back(listed ? listed->body : "");
    }
    const long lines = std::count(lists[0].begin(), lists[0].end(), '\n');
    // The bodies are compared whole, so order and scores must agree as well as names. The count of
    // 300 keeps three equally empty lists from passing.
    Verdict(added == 300 && lines == 300 && lists[1] == lists[0] && lists[2] == lists[0],
            "three instances on one Redis",
            std::to_string(added) + " adds through three instances, each lists the same " +
                std::to_string(lines) + " entries");
}

void CorsPreflight(const testing_support::TempDir& dir) {
    Server server({"--db", (dir / "cors.db").string(), "--cors-origin", "https://game.example"},
                  dir / "cors.log");
    RawConnection c(server.port());
    // The last argument replaces GET as the method; together with the two headers this is the
    // question a browser asks before a cross-origin request.
    c.Send(RawGet(List(), "Origin: https://game.example\r\nAccess-Control-Request-Method: GET\r\n",
                  "OPTIONS"));
    const auto preflight = c.Read();
    // A plain GET from an origin that --cors-origin does not name. It must be answered, but
    // without the header that would let a page read it.
    const auto other = RawConnection(server.port()).Get(List(), "Origin: https://evil.example\r\n");
    const bool ok = preflight && preflight->status == 204 &&
                    preflight->Header("Access-Control-Allow-Origin") == "https://game.example" &&
                    other && other->Header("Access-Control-Allow-Origin").empty();
    Verdict(ok, "CORS preflight",
            preflight
                ? "204 with Allow-Origin " + preflight->Header("Access-Control-Allow-Origin") +
                      ", Allow-Methods " + preflight->Header("Access-Control-Allow-Methods") +
                      "; another origin gets no Allow-Origin"
                : "no answer");
}

void WebRoot(const testing_support::TempDir& dir) {
    const auto page = dir / "page";
    std::filesystem::create_directories(page);
    // Each temporary stream closes its file at the end of the statement, so the contents are
    // written before the server starts.
    std::ofstream(page / "index.html") << "page";
    std::ofstream(dir / "secret.txt") << "secret";
    // secret.txt lies beside the served folder, and the last three targets all aim at it: by "..",
    // by its encoded form and by this link.
    std::filesystem::create_symlink(dir / "secret.txt", page / "link.txt");
    Server server({"--db", (dir / "web.db").string(), "--web-root", page.string()},
                  dir / "web.log");
    std::string shown;
    bool ok = true;
    for (const char* target : {"/", "/../secret.txt", "/%2e%2e/secret.txt", "/link.txt"}) {
        const auto answer = RawConnection(server.port()).Get(target);
        // No answer counts as status 0, which fails every target.
        const int status = answer ? answer->status : 0;
        // Only "/" may give 200. The body is searched as well, so a 404 that carried the file's
        // text would fail too.
        ok = ok && (std::string(target) == "/" ? status == 200 : status == 404) &&
             (!answer || answer->body.find("secret") == std::string::npos);
        shown += std::string(shown.empty() ? "" : ", ") + target + Text(" ", status);
    }
    Verdict(ok, "--web-root refusing .., %2e%2e and a link out", shown);
}

void MetricsCounting(const testing_support::TempDir& dir) {
    Server server({"--db", (dir / "metrics.db").string()}, dir / "metrics.log");
    RawConnection c(server.port());
    for (int i = 0; i < 5; ++i)
        c.Get(Add(Text("m", i), i));
    // Refused for its key, so it must count as a 403 add and stay out of the five timed ones.
    c.Get("/lb/wrong/add/x/1");
    c.Get(List());
    const auto metrics = c.Get("/metrics");
    std::string shown;
    std::istringstream lines(metrics ? metrics->body : "");
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("leaderboard_requests_total", 0) == 0 ||
            line.rfind("leaderboard_add_seconds_count", 0) == 0 ||
            line.rfind("leaderboard_open_connections", 0) == 0)
            shown += (shown.empty() ? "" : "; ") + line;
    const std::string body = metrics ? metrics->body : "";
    // The newline in each searched text ends the number: "} 5\n" does not match a count of 50.
    Verdict(body.find("{action=\"add\",status=\"200\"} 5\n") != std::string::npos &&
                body.find("{action=\"add\",status=\"403\"} 1\n") != std::string::npos &&
                body.find("leaderboard_add_seconds_count 5\n") != std::string::npos,
            "/metrics counting", shown);
}

}  // namespace

int main(int argc, char** argv) {
    // The optional argument is the number of kill trials. atoi makes 0 of anything that is no
    // number, and with no trials that verdict fails.
    const int killTrials = argc > 1 ? std::atoi(argv[1]) : 20;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // This process holds the client ends of the 10,000 connections, so it needs the descriptors as
    // well. The servers it starts inherit the raised limit.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 11000) {
        std::printf("FAIL  needs 11000 file descriptors (ulimit -n), has %llu\n",
                    static_cast<unsigned long long>(limit.rlim_cur));
        return 1;
    }
    testing_support::TempDir dir;
    for (int count : {14, 200, 10'000})
        IdleConnections(dir, count);
    KeptAliveConnections(dir);
    SlowHeaderClients(dir);
    Pipelines(dir);
    AbsoluteFormLog(dir);
    KillNineTrials(dir, killTrials);
    ThreeInstancesOnRedis(dir);
    CorsPreflight(dir);
    WebRoot(dir);
    MetricsCounting(dir);
    std::printf("%d passed, %d failed\n", passed, failed);
    // Any failed trial makes the exit status 1, so a script can tell without reading the output.
    return failed == 0 ? 0 : 1;
}
