// The leaderboard-server executable: its options, one masked log line per request, and a clean
// stop on SIGTERM.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "ServerOptions.h"
#include "SqliteStore.h"
#include "support/LocalService.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"

namespace {

using testing_support::ChildProcess;
using testing_support::RawConnection;
using testing_support::TempDir;

// Checks the server at two levels: the option parser is called inside the test with argument
// lists, and the built binary runs as a child process that is queried over loopback. Most process
// tests take a free port, start the child, wait until it accepts connections and then send
// requests; some end it with SIGTERM and read the exit code, the log or the database afterwards.
// StartServer gathers the start sequence for the tests that need several instances or extra
// environment variables. Tests that pass no keys build their paths from a default lb::Keys, so
// they hold only while the binary's own defaults are the same.
const std::string kServer = QUILL_BINARY_DIR "/tools/leaderboard-server/leaderboard-server";

// Copies the whole file, newlines included. A file that cannot be opened gives an empty string, so
// a missing log shows up as a failed search for the expected text, not as an error here.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LeaderboardServerOptions, DefaultsToLoopbackAndTheGamesKeys) {
    std::ostringstream err;
    auto o = lb::ParseServerOptions({}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->listen.host, "127.0.0.1");
    EXPECT_EQ(o->listen.port, 8765);
    EXPECT_FALSE(o->redis);
    // The key has a default even though no Redis is chosen, yet giving --redis-key without --redis
    // is refused, as RefusesWhatCannotWork checks.
    EXPECT_EQ(o->redisKey, "quillmoor:leaderboard");
    EXPECT_EQ(o->service.keys.write, "Qw7tRzLm2kVb_Hn9cXpA4sJd-Ge8fUy3NoKi6WqMhTzE");
    EXPECT_EQ(o->service.keys.read, "a3f19c0e7b2d48e65c1f0a97");
    // Zero is what remains when the option is absent; written out as --threads 0 it is refused.
    EXPECT_EQ(o->service.threads, 0);
    EXPECT_EQ(o->service.headerTimeout, std::chrono::seconds(10));
    EXPECT_EQ(o->service.idleTimeout, std::chrono::seconds(5));
    EXPECT_EQ(o->service.maxConnections, 10000u);
    EXPECT_TRUE(o->service.corsOrigins.empty());
    EXPECT_TRUE(o->service.metrics);
    EXPECT_EQ(o->service.storePoll, std::chrono::microseconds(200));

    // The brackets keep the colons of the IPv6 address apart from the one before the port:
    // [::1]:9000 gives host ::1 and port 9000. --cors-origin may be repeated and gathers its
    // values in the order given.
    o = lb::ParseServerOptions({"--listen",          "[::1]:9000",
                                "--redis",           "localhost:6379",
                                "--redis-key",       "board:2",
                                "--write-key",       "w-1",
                                "--read-key",        "r_2",
                                "--threads",         "3",
                                "--header-timeout",  "2.5",
                                "--idle-timeout",    "1",
                                "--max-connections", "50",
                                "--cors-origin",     "https://a.example",
                                "--cors-origin",     "http://b.example:8080",
                                "--trusted-proxy",   "::ffff:127.0.0.1",
                                "--metrics",         "off",
                                "--store-poll",      "0"},
                               err);
    ASSERT_TRUE(o) << err.str();
    EXPECT_EQ(o->listen.host, "::1");
    EXPECT_EQ(o->listen.port, 9000);
    EXPECT_EQ(o->redis->host, "localhost");
    EXPECT_EQ(o->redisKey, "board:2");
    EXPECT_EQ(o->service.keys.write, "w-1");
    EXPECT_EQ(o->service.threads, 3);
    // Timeouts accept fractions of a second, so 2.5 has to arrive as 2500 ms and not be cut to 2
    // s.
    EXPECT_EQ(o->service.headerTimeout, std::chrono::milliseconds(2500));
    EXPECT_EQ(o->service.idleTimeout, std::chrono::seconds(1));
    EXPECT_EQ(o->service.maxConnections, 50u);
    EXPECT_EQ(o->service.corsOrigins,
              (std::vector<std::string>{"https://a.example", "http://b.example:8080"}));
    // The address is kept as it was written and not shortened to 127.0.0.1.
    EXPECT_EQ(o->service.trustedProxies, std::vector<std::string>{"::ffff:127.0.0.1"});
    EXPECT_FALSE(o->service.metrics);
    // Zero is a valid value here, unlike for --threads and --header-timeout.
    EXPECT_EQ(o->service.storePoll, std::chrono::microseconds(0));
}

TEST(LeaderboardServerOptions, TakesTheKeysFromTheEnvironmentUnlessTheCommandLineHasThem) {
    // The parser takes the lookup as a parameter, so the test can act as an environment with just
    // these two variables and leave its own process's variables alone.
    const auto environment = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "LEADERBOARD_WRITE_KEY")
            return "from-env-w";
        if (std::string(name) == "LEADERBOARD_READ_KEY")
            return "from-env-r";
        return std::nullopt;
    };
    std::ostringstream err;
    auto o = lb::ParseServerOptions({}, err, environment);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->service.keys.write, "from-env-w");
    EXPECT_EQ(o->service.keys.read, "from-env-r");
    // Only the read key is on the command line, so each key must be resolved by itself: the write
    // key still comes from the environment.
    o = lb::ParseServerOptions({"--read-key", "line-r"}, err, environment);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->service.keys.write, "from-env-w");
    EXPECT_EQ(o->service.keys.read, "line-r");
    // This lookup answers a/b to whatever name it is asked for, so both keys get a value that the
    // command line would refuse as well: it holds a slash, and the two keys are equal.
    EXPECT_FALSE(lb::ParseServerOptions(
        {}, err, [](const char*) { return std::optional<std::string>("a/b"); }));
}

TEST(LeaderboardServerOptions, RefusesWhatCannotWork) {
    // Several entries sit just past an edge: -1 and 100001 for --store-poll, 0 for --threads and
    // --max-connections. The entry with nan matters because comparisons with it are false, so a
    // test such as "value <= 0" alone would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--listen"},
        {"--listen", "8765"},
        {"--listen", "host:99999"},
        {"--listen", "host:x"},
        {"--redis", "host:0"},
        {"--db", "a.db", "--redis", "h:1"},
        {"--redis-key", "k"},
        {"--redis", "h:1", "--redis-key", "a b"},
        {"--write-key", "a/b"},
        {"--read-key", ""},
        {"--write-key", "same", "--read-key", "same"},
        {"--threads", "0"},
        {"--threads", "many"},
        {"--header-timeout", "0"},
        {"--idle-timeout", "-1"},
        {"--idle-timeout", "nan"},
        {"--max-connections", "0"},
        {"--cors-origin", "https://a.example/path"},
        {"--cors-origin", "a.example"},
        {"--trusted-proxy", "proxy.example"},
        {"--metrics", "yes"},
        {"--store-poll", "-1"},
        {"--store-poll", "100001"},
        {"--store-poll", "0.5"},
        {"--verbose", "1"},
        {"stray"},
    };
    for (const auto& args : bad) {
        // A new stream for each list, so the check for a message cannot pass on text left by an
        // earlier refusal.
        std::ostringstream err;
        EXPECT_FALSE(lb::ParseServerOptions(args, err)) << args[0] << " " << args.back();
        EXPECT_FALSE(err.str().empty());
    }
}

TEST(LeaderboardServerExecutable, ServesLogsMaskedAndStopsCleanlyOnSigterm) {
    TempDir dir;
    const int port = testing_support::FreeLoopbackPort();
    const auto db = dir / "scores.db";
    const auto log = dir / "log.txt";
    // The shell is needed only for the redirection; exec then replaces it, so the signal and the
    // exit code below belong to the server and not to a shell in between. The words after the
    // script become $0, $1 and $2: binary, database and log.
    ChildProcess server({"sh", "-c",
                         "exec \"$0\" --listen 127.0.0.1:" + std::to_string(port) + " --db \"$1\"" +
                             " > \"$2\" 2>&1",
                         kServer, db.string(), log.string()});
    // Without this wait the first request could arrive before the server listens.
    testing_support::WaitUntilAccepting(port);

    const lb::Keys keys;
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);  // the path is sent as the game sends it
    auto added = client.Get("/lb/" + keys.write + "/add/Red+Fox/120");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 200);
    auto refused = client.Get("/lb/wrong-key/add/Eve/999");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    auto listed = client.Get("/lb/" + keys.read + "/pipe/0/10");
    ASSERT_TRUE(listed);
    // The blank in the name goes out as a plus again, and Eve is absent because the refused add
    // stored nothing.
    EXPECT_EQ(listed->body, "Red+Fox|120\n");

    server.Signal(SIGTERM);
    // This has to come before the checks below, since the database and the log are final only once
    // the process has ended.
    EXPECT_EQ(server.Wait(), 0);
    // SQLite removes the -wal file when the last connection closes cleanly, so one left behind
    // points to an exit without closing.
    EXPECT_FALSE(std::filesystem::exists(dir / "scores.db-wal")) << "the store was not closed";
    // Opens the file afresh in the test's own process, which shows that the accepted score reached
    // the disk.
    EXPECT_EQ(lb::SqliteStore(db).Top(0, 10).size(), 1u);

    const std::string text = ReadAll(log);
    EXPECT_NE(text.find("GET /lb/***/add/Red+Fox/120 200"), std::string::npos) << text;
    // A key that was refused is masked like a valid one.
    EXPECT_NE(text.find("GET /lb/***/add/Eve/999 403"), std::string::npos) << text;
    EXPECT_NE(text.find("GET /lb/***/pipe/0/10 200"), std::string::npos) << text;
    EXPECT_EQ(text.find(keys.write), std::string::npos) << text;
    EXPECT_EQ(text.find(keys.read), std::string::npos) << text;
    EXPECT_NE(text.find("stopped"), std::string::npos) << text;
}

TEST(LeaderboardServerExecutable, AWebRootServesThePageBesideTheServiceAndNothingOutsideIt) {
    TempDir dir;
    std::filesystem::create_directories(dir / "page");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the server starts.
    std::ofstream(dir / "page" / "index.html") << "<p>page</p>";
    std::ofstream(dir / "page" / "quillmoor.wasm") << "wasm";
    // Lies one level above the served folder, where /../secret.txt would find it if the dots were
    // followed.
    std::ofstream(dir / "secret.txt") << "secret";
    const int port = testing_support::FreeLoopbackPort();
    ChildProcess server({"sh", "-c",
                         "exec \"$0\" --listen 127.0.0.1:" + std::to_string(port) +
                             " --db \"$1\" --web-root \"$2\" > /dev/null 2>&1",
                         kServer, (dir / "scores.db").string(), (dir / "page").string()});
    testing_support::WaitUntilAccepting(port);

    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<p>page</p>");
    auto wasm = client.Get("/quillmoor.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->get_header_value("Cache-Control"), "no-cache");
    auto listed = client.Get("/lb/" + lb::Keys().read + "/pipe/0/10");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 200);
    // The exact status is left open; what counts is that it is not 200 and that the file's text
    // does not appear in the body.
    for (const char* outside : {"/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"}) {
        auto refused = client.Get(outside);
        ASSERT_TRUE(refused) << outside;
        EXPECT_NE(refused->status, 200) << outside;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << outside;
    }
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

// The executable on a free port with `args`, its output into `log`, accepting connections.
std::unique_ptr<ChildProcess> StartServer(int port, const std::vector<std::string>& args,
                                          const std::filesystem::path& log,
                                          const std::vector<std::string>& environment = {}) {
    // env applies the NAME=value words that follow it and then runs the first word of another
    // form, here sh. The variables thus reach the server without changing the test process, and an
    // empty list simply runs sh.
    std::vector<std::string> argv = {"env"};
    argv.insert(argv.end(), environment.begin(), environment.end());
    // Within the script $1 is the log path; shift drops it, so "$@" becomes the binary with its
    // arguments, each still one word. The second sh only fills $0.
    argv.insert(argv.end(),
                {"sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\" 2>&1", "sh", log.string(),
                 kServer, "--listen", "127.0.0.1:" + std::to_string(port)});
    argv.insert(argv.end(), args.begin(), args.end());
    auto server = std::make_unique<ChildProcess>(argv);
    testing_support::WaitUntilAccepting(port);
    return server;
}

TEST(LeaderboardServerExecutable, ThreeInstancesOnOneRedisServeOneBoard) {
    // Declared before the servers, so at the end of the test the instances are destroyed first and
    // Redis last.
    testing_support::RedisServer redis;
    TempDir dir;
    const lb::Keys keys;
    std::vector<int> ports;
    std::vector<std::unique_ptr<ChildProcess>> servers;
    for (int i = 0; i < 3; ++i) {
        ports.push_back(testing_support::FreeLoopbackPort());
        // StartServer returns once the instance accepts connections, so its port is already taken
        // when the next free port is looked for.
        servers.push_back(StartServer(
            ports.back(),
            {"--redis", "127.0.0.1:" + std::to_string(redis.port()), "--redis-key", "board:three"},
            dir / ("log" + std::to_string(i) + ".txt")));
    }
    for (int i = 0; i < 12; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        const auto added =
            RawConnection(ports[i % 3])
                .Get("/lb/" + keys.write + "/add/" + name + "/" + std::to_string(i * 10));
        ASSERT_TRUE(added) << i;
        EXPECT_EQ(added->status, 200) << i;
    }
    // A better score through one instance, a worse one through another.
    ASSERT_TRUE(RawConnection(ports[2]).Get("/lb/" + keys.write + "/add/p0/1000"));
    // 5 is below the 1000 just stored through another instance, so the board has to keep 1000.
    ASSERT_TRUE(RawConnection(ports[1]).Get("/lb/" + keys.write + "/add/p0/5"));
    std::vector<std::string> lists;
    for (int port : ports) {
        const auto listed = RawConnection(port).Get("/lb/" + keys.read + "/pipe/0/100");
        ASSERT_TRUE(listed);
        lists.push_back(listed->body);
    }
    EXPECT_EQ(std::count(lists[0].begin(), lists[0].end(), '\n'), 12) << lists[0];
    // "p0|1000\n" is 8 characters long, and 1000 beats the next best score, the 110 of p11.
    EXPECT_EQ(lists[0].substr(0, 8), "p0|1000\n") << lists[0];
    EXPECT_EQ(lists[1], lists[0]);
    EXPECT_EQ(lists[2], lists[0]);
}

TEST(LeaderboardServerExecutable, TakesItsKeysFromTheEnvironment) {
    TempDir dir;
    const int port = testing_support::FreeLoopbackPort();
    auto server = StartServer(port, {"--db", (dir / "scores.db").string()}, dir / "log.txt",
                              {"LEADERBOARD_WRITE_KEY=env-write", "LEADERBOARD_READ_KEY=env-read"});
    const auto added = RawConnection(port).Get("/lb/env-write/add/Owl/5");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 200);
    // The default write key must stop working once the environment sets another.
    const auto refused = RawConnection(port).Get("/lb/" + lb::Keys().write + "/add/Eve/9");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    const auto listed = RawConnection(port).Get("/lb/env-read/pipe/0/10");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->body, "Owl|5\n");
}

TEST(LeaderboardServerExecutable, AStoreThatCannotOpenIsOneLineAndAFailure) {
    TempDir dir;
    const auto log = dir / "log.txt";
    // SQLite creates a missing file but not missing folders, so opening fails under no/such. The
    // process then has to end by itself, as no signal is sent.
    ChildProcess server({"sh", "-c", "exec \"$0\" --db \"$1\" > \"$2\" 2>&1", kServer,
                         (dir / "no" / "such" / "x.db").string(), log.string()});
    EXPECT_EQ(server.Wait(), 1);
    const std::string text = ReadAll(log);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
