// The service's HTTP side on loopback, through raw connections: idle and slow clients, deadlines
// and limits, pipelines, the log, CORS, metrics, forwarded addresses and the served folder.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "support/LocalService.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::RawAnswer;
using testing_support::RawConnection;
using testing_support::RawGet;
using testing_support::RunningLeaderboard;
using testing_support::TempDir;

// Runs the service within the test process and talks to it through sockets, sending raw bytes
// where timing, order or malformed input matters. A test adjusts the result of Settings(), hands
// it to a Service, which starts the server over an empty database, and then checks answers, log
// lines and sometimes the store itself. Tests that need a certain number of log lines mostly go
// through LogOf, which waits for them. The settings leave the keys at their defaults, so the path
// helpers can build valid requests from kKeys.
const lb::Keys kKeys;

// The name goes into the path unchanged, so callers pass it already encoded, as in Red+Fox.
std::string AddPath(const std::string& name, int score) {
    return "/lb/" + kKeys.write + "/add/" + name + "/" + std::to_string(score);
}
// "p7": built by appending, which GCC 12's -Wrestrict does not misread at -O3.
std::string Player(int i) {
    std::string name = "p";
    name += std::to_string(i);
    return name;
}
// The default of 1000 is above the number of players any test here adds, so such a list is the
// whole board.
std::string ListPath(int count = 1000) {
    return "/lb/" + kKeys.read + "/pipe/0/" + std::to_string(count);
}

lb::ServiceSettings Settings() {
    lb::ServiceSettings settings;
    // Two are enough to put two connections on different loops, and few enough to show that
    // connections do not each need a thread.
    settings.threads = 2;
    return settings;
}

// The service over a fresh SQLite file.
struct Service {
    explicit Service(lb::ServiceSettings settings = Settings(), const std::string& webRoot = {})
        : running(std::make_unique<lb::SqliteStore>(dir / "scores.db"), std::move(settings),
                  webRoot) {}
    RawConnection Connect(std::chrono::milliseconds timeout = 5s) const {
        return RawConnection(running.port(), timeout);
    }
    // Opens a new connection for each call, so nothing carries over between calls. Tests about
    // pipelines or kept-alive connections use Connect instead.
    std::optional<RawAnswer> Get(const std::string& target, const std::string& headers = {}) {
        return Connect().Get(target, headers);
    }
    // The log once it has `lines` lines (or after a few seconds).
    std::vector<std::string> LogOf(size_t lines) {
        // 500 waits of 10 ms make about five seconds. When they run out the log is returned as it
        // is, so callers still have to check its size.
        for (int i = 0; i < 500 && running.Log().size() < lines; ++i)
            std::this_thread::sleep_for(10ms);
        return running.Log();
    }
    // Must stay ahead of running: members are built in the order of declaration and destroyed in
    // reverse, so the folder exists before the store opens its file and is removed only after the
    // service has gone.
    TempDir dir;
    RunningLeaderboard running;
};

TEST(LeaderboardServer, PipelinedRequestsAreAllAnsweredInOrder) {
    for (int requests : {6, 100}) {
        Service service;
        std::string pipeline;
        // Two adds are followed by one list, over and over: 6 requests hold 4 adds and 2 lists,
        // 100 hold 67 adds and 33 lists.
        for (int i = 0; i < requests; ++i)
            pipeline += RawGet(i % 3 == 2 ? ListPath() : AddPath(Player(i), i));
        RawConnection c = service.Connect();
        // All requests are sent before the first answer is read, so the server may have many of
        // them waiting and still has to keep their order.
        ASSERT_TRUE(c.Send(pipeline));
        int adds = 0;
        for (int i = 0; i < requests; ++i) {
            const std::optional<RawAnswer> answer = c.Read();
            ASSERT_TRUE(answer) << "answer " << i << " of " << requests;
            EXPECT_EQ(answer->status, 200) << i;
            if (i % 3 == 2) {
                // A list sees every add before it on the connection, and none after.
                const auto lines = std::count(answer->body.begin(), answer->body.end(), '\n');
                EXPECT_EQ(lines, adds) << "list at " << i << " of " << requests;
            } else {
                EXPECT_EQ(answer->body, "OK\n");
                ++adds;
            }
        }
        // Each add uses a different player, so the number of entries equals the number of adds.
        EXPECT_EQ(service.running.store().Top(0, 1000).size(), static_cast<size_t>(adds));
        EXPECT_EQ(service.LogOf(requests).size(), static_cast<size_t>(requests));
    }
}

// Connections on different event loops, each loop keeping the lists it read, and the loops
// polling for their store's answers or sleeping at once.
TEST(LeaderboardServer, AListOnAnotherLoopSeesEveryAnsweredAdd) {
    for (const auto poll : {std::chrono::microseconds(0), std::chrono::microseconds(200)}) {
        lb::ServiceSettings settings = Settings();
        settings.storePoll = poll;
        Service service(settings);
        RawConnection adder = service.Connect();
        RawConnection lister = service.Connect();     // accepted onto the other loop
        ASSERT_EQ(lister.Get(ListPath())->body, "");  // kept by the lister's loop from now on
        for (int i = 1; i <= 40; ++i) {
            const std::optional<RawAnswer> added = adder.Get(AddPath(Player(i), i));
            ASSERT_TRUE(added && added->status == 200) << i;
            // Asks for the top entry alone. Scores rise with i, so the latest add is the best one:
            // after the tenth the answer must be p10|10, while a kept list that was not renewed
            // would still say p9|9.
            const std::optional<RawAnswer> listed = lister.Get(ListPath(1));
            ASSERT_TRUE(listed);
            EXPECT_EQ(listed->body, Player(i) + "|" + std::to_string(i) + "\n") << poll.count();
        }
    }
}

TEST(LeaderboardServer, IdleAndSlowConnectionsHoldNoThread) {
    Service service;  // two worker threads
    std::vector<RawConnection> held;
    // With the 14 kept-alive and 14 half-sent connections below this makes 242 open at once, far
    // more than the two threads.
    for (int i = 0; i < 214; ++i)
        held.push_back(service.Connect());  // idle: connected, nothing sent
    for (int i = 0; i < 14; ++i) {
        held.push_back(service.Connect());
        ASSERT_TRUE(held.back().Get(ListPath()));  // kept alive after an answer
    }
    for (int i = 0; i < 14; ++i) {
        held.push_back(service.Connect());
        ASSERT_TRUE(held.back().Send("GET /lb/"));  // a request begun, not finished
    }
    // The answer has to come within two seconds while the others are open; the loop after it
    // confirms that none of them was dropped to make room.
    const std::optional<RawAnswer> answer = service.Connect(2s).Get(AddPath("Owl", 5));
    ASSERT_TRUE(answer) << "no answer while " << held.size() << " connections are held";
    EXPECT_EQ(answer->status, 200);
    for (RawConnection& c : held)
        EXPECT_TRUE(c.connected());
}

TEST(LeaderboardServer, SlowAndIdleConnectionsAreClosedAtTheirDeadlines) {
    lb::ServiceSettings settings = Settings();
    // Short deadlines keep the test quick. A connection with a request begun gets a 408 before it
    // is closed, while one with no request under way is closed without such an answer.
    settings.headerTimeout = 300ms;
    settings.idleTimeout = 200ms;
    Service service(settings);

    RawConnection begun = service.Connect();
    ASSERT_TRUE(begun.Send("GET /lb/ HT"));
    const std::optional<RawAnswer> timedOut = begun.Read();
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->status, 408);
    EXPECT_TRUE(begun.ClosedByPeer());

    // One byte at a time does not move the deadline.
    RawConnection trickle = service.Connect();
    const std::string request = RawGet(ListPath());
    size_t sent = 0;
    // Readable waits up to 50 ms for an early answer before each byte, so about six bytes go out
    // before the 300 ms are over. If each byte restarted the deadline, the loop would send the
    // whole request and the check below it would fail.
    while (sent < request.size() && !trickle.Readable(50ms))
        ASSERT_TRUE(trickle.Send(request.substr(sent++, 1)));
    EXPECT_LT(sent, request.size()) << "the whole request went through";
    const std::optional<RawAnswer> trickled = trickle.Read();
    ASSERT_TRUE(trickled);
    EXPECT_EQ(trickled->status, 408);

    RawConnection silent = service.Connect();
    EXPECT_TRUE(silent.ClosedByPeer()) << "a connection that sends nothing stays open";
    RawConnection keptAlive = service.Connect();
    ASSERT_TRUE(keptAlive.Get(ListPath()));
    EXPECT_TRUE(keptAlive.ClosedByPeer()) << "an idle kept-alive connection stays open";

    // Three lines are awaited: the two timeouts and the list read by keptAlive. The timeouts show
    // dashes for method and target because neither request line was complete.
    const std::vector<std::string> log = service.LogOf(3);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find(" - - 408 ") != l.npos; }),
              2);
}

// `count` header lines of 300 bytes each.
std::string Fillers(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "X-Filler-";
        lines += std::to_string(i);
        lines += ": ";
        lines += std::string(300, 'z');
        lines += "\r\n";
    }
    return lines;
}

TEST(LeaderboardServer, UnreadableOversizedAndMisdirectedRequestsGetTheirStatus) {
    // The sizes are chosen to pass one limit each: a target of 9000 characters gives 414, 60
    // filler lines of over 300 bytes make more than 18,000 bytes of headers and give 431, and a
    // body of 20,000 bytes gives 413.
    struct Case {
        std::string bytes;
        int status;
        // True where the request was too large or unreadable, so that no further request is taken
        // from the connection. A request that was understood but refused leaves it open.
        bool closes;
    } cases[] = {
        {RawGet(std::string(9000, '/')), 414, true},
        {RawGet("/", std::string(300, 'x') + ": " + std::string(100, 'y') + "\r\n" + Fillers(60)),
         431, true},
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 20000\r\n\r\n" + std::string(20000, 'b'),
         413, true},
        {"GARBAGE\r\n\r\n", 400, true},
        {RawGet("*"), 400, false},
        {RawGet("*", {}, "OPTIONS"), 204, false},
        {RawGet("127.0.0.1:443"), 400, false},
        {RawGet(AddPath("Owl", 1), {}, "POST"), 405, false},
        {RawGet(ListPath(), {}, "HEAD"), 405, false},
        {RawGet("/missing"), 404, false},
        {RawGet("/metrics", {}, "DELETE"), 405, false},
    };
    Service service;
    for (const Case& c : cases) {
        RawConnection connection = service.Connect();
        ASSERT_TRUE(connection.Send(c.bytes));
        // The answer to HEAD has no body even when its headers announce a length, so the reader
        // has to be told not to expect one.
        const std::optional<RawAnswer> answer = connection.Read(c.bytes.rfind("HEAD", 0) == 0);
        ASSERT_TRUE(answer) << c.bytes.substr(0, 40);
        EXPECT_EQ(answer->status, c.status) << c.bytes.substr(0, 40);
        EXPECT_EQ(answer->Header("Connection") == "close", c.closes) << c.bytes.substr(0, 40);
    }
    // The refused POST carried a valid add path with the right key, so an empty board shows that a
    // 405 is decided before anything is stored.
    EXPECT_TRUE(service.running.store().Top(0, 10).empty());
}

TEST(LeaderboardServer, PastTheConnectionLimitANewConnectionIsClosedAtOnce) {
    lb::ServiceSettings settings = Settings();
    settings.maxConnections = 3;
    Service service(settings);
    std::vector<RawConnection> open;
    for (int i = 0; i < 3; ++i) {
        open.push_back(service.Connect());
        // An answer proves that the connection was accepted and counted; merely connecting would
        // not, since the system can complete a connection before the server takes it.
        ASSERT_TRUE(open.back().Get(ListPath()));
    }
    for (int i = 0; i < 5; ++i) {
        RawConnection refused = service.Connect();
        // A refused connection gets no answer at all, not an error status.
        EXPECT_FALSE(refused.Get(ListPath())) << i;
    }
    open.pop_back();
    std::optional<RawAnswer> answer;
    // The server may notice the closed connection only after a moment, so the request is tried
    // again, with pauses that add up to a second, until the place is free.
    for (int i = 0; i < 100 && !answer; ++i) {
        std::this_thread::sleep_for(10ms);
        answer = service.Get(ListPath());
    }
    EXPECT_TRUE(answer) << "a closed connection still counts";
    const std::vector<std::string> log = service.running.Log();
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& l) { return l.find("--max-connections") != l.npos; }),
        1)
        << "refusals are logged at most once a second";
}

TEST(LeaderboardServer, LogsOneLinePerRequestWithTheKeysMaskedWhateverTheForm) {
    Service service;
    // Masking does not depend on a request being valid: /LB/ in capitals and /x are no paths of
    // the service and give 404, yet the key is hidden in both, and so is a wrong key.
    struct Case {
        std::string request;
        std::string logged;
    } cases[] = {
        {RawGet(AddPath("Red+Fox", 120)), "GET /lb/***/add/Red+Fox/120 200"},
        {RawGet("http://x" + ListPath(3)), "GET http://x/lb/***/pipe/0/3 200"},
        {RawGet("*", {}, "OPTIONS"), "OPTIONS * 204"},
        {RawGet("/LB/" + kKeys.read + "/pipe/0/3"), "GET /LB/***/pipe/0/3 404"},
        {RawGet("/lb/wrong/add/Eve/1"), "GET /lb/***/add/Eve/1 403"},
        {RawGet("/x?key=" + kKeys.write), "GET /x?key=*** 404"},
    };
    RawConnection c = service.Connect();
    std::string pipeline;
    for (const Case& k : cases)
        pipeline += k.request;
    ASSERT_TRUE(c.Send(pipeline));
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(c.Read()) << i;
    const std::vector<std::string> log = service.LogOf(std::size(cases));
    ASSERT_EQ(log.size(), std::size(cases));
    // The requests ran through one connection in order, so line i belongs to case i.
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_NE(log[i].find(" 127.0.0.1 " + cases[i].logged), std::string::npos) << log[i];
        EXPECT_EQ(log[i].find(kKeys.read), std::string::npos) << log[i];
        EXPECT_EQ(log[i].find(kKeys.write), std::string::npos) << log[i];
    }
}

TEST(LeaderboardServer, LogsTheForwardedClientOnlyFromATrustedProxy) {
    struct Case {
        bool trusted;
        std::string forwarded;
        std::string logged;
    } cases[] = {
        {true, "203.0.113.9", " 203.0.113.9 GET"},
        {true, "198.51.100.1, 203.0.113.9", " 203.0.113.9 GET"},
        {true, "203.0.113.9, 127.0.0.1", " 203.0.113.9 GET"},
        {true, "not-an-address", " 127.0.0.1 GET"},
        {false, "203.0.113.9", " 127.0.0.1 GET"},
    };
    for (const Case& c : cases) {
        lb::ServiceSettings settings = Settings();
        if (c.trusted)
            settings.trustedProxies = {"127.0.0.1"};
        Service service(settings);
        ASSERT_TRUE(service.Get(ListPath(), "X-Forwarded-For: " + c.forwarded + "\r\n"));
        const std::vector<std::string> log = service.LogOf(1);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << c.forwarded << ": " << log[0];
    }
}

TEST(LeaderboardServer, SendsCorsHeadersOnlyToTheOriginsAllowed) {
    struct Case {
        std::vector<std::string> allowed;
        std::string origin;
        std::string allowOrigin;  // expected Access-Control-Allow-Origin, empty for none
    } cases[] = {
        {{}, "https://game.example", ""},
        {{"https://game.example"}, "https://game.example", "https://game.example"},
        {{"https://other.example", "https://game.example"},
         "https://game.example",
         "https://game.example"},
        {{"https://game.example"}, "https://evil.example", ""},
        {{"*"}, "https://anywhere.example", "*"},
    };
    for (const Case& c : cases) {
        lb::ServiceSettings settings = Settings();
        settings.corsOrigins = c.allowed;
        Service service(settings);
        RawConnection connection = service.Connect();
        ASSERT_TRUE(connection.Send(
            RawGet(ListPath(), "Origin: " + c.origin + "\r\nAccess-Control-Request-Method: GET\r\n",
                   "OPTIONS")));
        const std::optional<RawAnswer> preflight = connection.Read();
        ASSERT_TRUE(preflight);
        // The preflight gets 204 for a refused origin too. The browser tells the two apart by the
        // allow headers, not by the status.
        EXPECT_EQ(preflight->status, 204);
        EXPECT_EQ(preflight->Header("Access-Control-Allow-Origin"), c.allowOrigin) << c.origin;
        // The methods header must come and go together with the allowed origin: both present or
        // both absent.
        EXPECT_EQ(preflight->Header("Access-Control-Allow-Methods").empty(), c.allowOrigin.empty())
            << c.origin;
        const std::optional<RawAnswer> listed =
            connection.Get(ListPath(), "Origin: " + c.origin + "\r\n");
        ASSERT_TRUE(listed);
        // The list is sent even to an origin that is not allowed, since under CORS it is the
        // browser that keeps the page from reading it.
        EXPECT_EQ(listed->status, 200);
        EXPECT_EQ(listed->Header("Access-Control-Allow-Origin"), c.allowOrigin) << c.origin;
        EXPECT_EQ(listed->Header("Access-Control-Allow-Credentials"), "");
    }
}

TEST(LeaderboardServer, MetricsCountRequestsByActionAndStatus) {
    Service service;
    RawConnection c = service.Connect();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(c.Get(AddPath(Player(i), i)));
    ASSERT_TRUE(c.Get("/lb/wrong/add/Eve/1"));
    ASSERT_TRUE(c.Get(ListPath()));
    ASSERT_TRUE(c.Get(ListPath()));
    const std::optional<RawAnswer> metrics = c.Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_EQ(metrics->Header("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    // The refused add is counted under status 403 but not in the timing, so
    // leaderboard_add_seconds_count is 3 and not 4. Histogram buckets are cumulative, so the +Inf
    // bucket equals that count. The one open connection is the one asking.
    for (const char* line : {
             "leaderboard_requests_total{action=\"add\",status=\"200\"} 3\n",
             "leaderboard_requests_total{action=\"add\",status=\"403\"} 1\n",
             "leaderboard_requests_total{action=\"list\",status=\"200\"} 2\n",
             "leaderboard_add_seconds_count 3\n",
             "leaderboard_list_seconds_count 2\n",
             "leaderboard_add_seconds_bucket{le=\"+Inf\"} 3\n",
             "leaderboard_open_connections 1\n",
             "leaderboard_store_errors_total 0\n",
         })
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << metrics->body;
    // A second reading is needed because a request for the metrics is not yet counted in the text
    // it returns: the first one shows up here as 1.
    const std::optional<RawAnswer> again = c.Get("/metrics");
    ASSERT_TRUE(again);
    EXPECT_NE(again->body.find("{action=\"metrics\",status=\"200\"} 1\n"), std::string::npos);

    lb::ServiceSettings off = Settings();
    off.metrics = false;
    Service without(off);
    const std::optional<RawAnswer> none = without.Get("/metrics");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
}

TEST(LeaderboardServer, AStoreThatFailsAnswers500AndSaysWhyInTheRequestsLine) {
    auto redis = std::make_unique<testing_support::RedisServer>();
    RunningLeaderboard service(std::make_unique<lb::RedisStore>("127.0.0.1", redis->port()),
                               Settings());
    // Redis is stopped only after the store was made and the service started, so the failures
    // arise in the requests and not while starting up.
    redis.reset();
    RawConnection c(service.port());
    for (const std::string& target : {AddPath("Owl", 1), ListPath()}) {
        const std::optional<RawAnswer> answer = c.Get(target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 500);
        // The client gets a fixed text; the cause appears only in the log line checked at the end.
        EXPECT_EQ(answer->body, "store unavailable\n");
    }
    const std::optional<RawAnswer> metrics = c.Get("/metrics");
    ASSERT_TRUE(metrics);
    // One error for the add and one for the list.
    EXPECT_NE(metrics->body.find("leaderboard_store_errors_total 2\n"), std::string::npos);
    const std::vector<std::string> log = service.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("GET /lb/***/add/Owl/1 500 store error: redis"), std::string::npos)
        << log[0];
}

TEST(LeaderboardServer, ServesTheFilesOfItsFolderAndNothingOutsideIt) {
    TempDir files;
    const auto page = files / "page";
    std::filesystem::create_directories(page / "assets");
    std::filesystem::create_directories(page / "level");
    std::ofstream(page / "index.html") << "<p>page</p>";
    std::ofstream(page / "quillmoor.wasm") << "wasm";
    std::ofstream(page / "level" / "index.html") << "<p>level</p>";
    std::ofstream(page / ".env") << "secret";
    std::ofstream(files / "secret.txt") << "secret";
    // This link and the next lead out of the folder, one to a file and one to the parent, while
    // the third stays inside. Only the third may be served, so what counts is where a link ends,
    // not where it lies.
    std::filesystem::create_symlink(files / "secret.txt", page / "out.txt");
    std::filesystem::create_symlink(files.path(), page / "up");
    std::filesystem::create_symlink(page / "index.html", page / "again.html");
    Service service(Settings(), page.string());

    // /%2E%2E%2Fsecret.txt is a single segment until it is decoded to ../secret.txt, so a check
    // made before decoding would miss it. With %00 the name would end at index.html if it were
    // handled as a C string. /assets/ has no index.html and gives 404, not a listing.
    struct Case {
        std::string target;
        int status;
        std::string body;
    } cases[] = {
        {"/", 200, "<p>page</p>"},
        {"/index.html?v=2", 200, "<p>page</p>"},
        {"/again.html", 200, "<p>page</p>"},
        {"/level/", 200, "<p>level</p>"},
        {"/quillmoor.wasm", 200, "wasm"},
        {"/assets/", 404, ""},
        {"/../secret.txt", 404, ""},
        {"/%2e%2e/secret.txt", 404, ""},
        {"/%2E%2E%2Fsecret.txt", 404, ""},
        {"/level/..%2F..%2Fsecret.txt", 404, ""},
        {"/out.txt", 404, ""},
        {"/up/secret.txt", 404, ""},
        {"/.env", 404, ""},
        {"/missing.js", 404, ""},
        {"/index.html%00.js", 404, ""},
    };
    RawConnection c = service.Connect();
    for (const Case& k : cases) {
        const std::optional<RawAnswer> answer = c.Get(k.target);
        ASSERT_TRUE(answer) << k.target;
        EXPECT_EQ(answer->status, k.status) << k.target;
        // Bodies of the 404 answers are not compared, only searched for the text of the hidden
        // files.
        if (k.status == 200) {
            EXPECT_EQ(answer->body, k.body) << k.target;
        }
        EXPECT_EQ(answer->body.find("secret"), std::string::npos) << k.target;
    }

    const std::optional<RawAnswer> wasm = c.Get("/quillmoor.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->Header("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->Header("Cache-Control"), "no-cache");
    const std::string etag = wasm->Header("ETag");
    ASSERT_FALSE(etag.empty());
    // Sending the tag back yields 304 without the file. With no-cache a browser may keep its copy
    // but has to ask like this before using it again, so a changed file is picked up at once.
    const std::optional<RawAnswer> unchanged =
        c.Get("/quillmoor.wasm", "If-None-Match: " + etag + "\r\n");
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->status, 304);
    EXPECT_EQ(unchanged->Header("Cache-Control"), "no-cache");
    const std::optional<RawAnswer> other = c.Get("/quillmoor.wasm", "If-None-Match: \"0-0\"\r\n");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    ASSERT_TRUE(c.Send(RawGet("/quillmoor.wasm", {}, "HEAD")));
    const std::optional<RawAnswer> head = c.Read(true);
    ASSERT_TRUE(head);
    // The length is that of the file, the four bytes of "wasm", although no body follows.
    EXPECT_EQ(head->Header("Content-Length"), "4");
    const std::optional<RawAnswer> listed = c.Get(ListPath());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 200) << "the service's paths stay the service's";
}

}  // namespace
