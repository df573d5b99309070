// The leaderboard-server executable: its options, one masked log line per request, and a clean
// stop on SIGTERM.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "ServerOptions.h"
#include "SqliteStore.h"
#include "support/LocalService.h"
#include "support/TempDir.h"

namespace {

using testing_support::ChildProcess;
using testing_support::TempDir;

const std::string kServer = QUILL_BINARY_DIR "/tools/leaderboard-server/leaderboard-server";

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
    EXPECT_EQ(o->keys.write, "Qw7tRzLm2kVb_Hn9cXpA4sJd-Ge8fUy3NoKi6WqMhTzE");
    EXPECT_EQ(o->keys.read, "a3f19c0e7b2d48e65c1f0a97");

    o = lb::ParseServerOptions({"--listen", "[::1]:9000", "--redis", "localhost:6379",
                                "--write-key", "w-1", "--read-key", "r_2"},
                               err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->listen.host, "::1");
    EXPECT_EQ(o->listen.port, 9000);
    EXPECT_EQ(o->redis->host, "localhost");
    EXPECT_EQ(o->keys.write, "w-1");
}

TEST(LeaderboardServerOptions, RefusesWhatCannotWork) {
    const std::vector<std::vector<std::string>> bad = {
        {"--listen"},
        {"--listen", "8765"},
        {"--listen", "host:99999"},
        {"--listen", "host:x"},
        {"--redis", "host:0"},
        {"--db", "a.db", "--redis", "h:1"},
        {"--write-key", "a/b"},
        {"--read-key", ""},
        {"--write-key", "same", "--read-key", "same"},
        {"--verbose", "1"},
        {"stray"},
    };
    for (const auto& args : bad) {
        std::ostringstream err;
        EXPECT_FALSE(lb::ParseServerOptions(args, err)) << args[0];
        EXPECT_FALSE(err.str().empty());
    }
}

TEST(LeaderboardServerExecutable, ServesLogsMaskedAndStopsCleanlyOnSigterm) {
    TempDir dir;
    const int port = testing_support::FreeLoopbackPort();
    const auto db = dir / "scores.db";
    const auto log = dir / "log.txt";
    ChildProcess server({"sh", "-c",
                         "exec \"$0\" --listen 127.0.0.1:" + std::to_string(port) + " --db \"$1\"" +
                             " > \"$2\" 2>&1",
                         kServer, db.string(), log.string()});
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
    EXPECT_EQ(listed->body, "Red+Fox|120\n");

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "scores.db-wal")) << "the store was not closed";
    EXPECT_EQ(lb::SqliteStore(db).Top(0, 10).size(), 1u);

    const std::string text = ReadAll(log);
    EXPECT_NE(text.find("GET /lb/***/add/Red+Fox/120 200"), std::string::npos) << text;
    EXPECT_NE(text.find("GET /lb/***/add/Eve/999 403"), std::string::npos) << text;
    EXPECT_NE(text.find("GET /lb/***/pipe/0/10 200"), std::string::npos) << text;
    EXPECT_EQ(text.find(keys.write), std::string::npos) << text;
    EXPECT_EQ(text.find(keys.read), std::string::npos) << text;
    EXPECT_NE(text.find("stopped"), std::string::npos) << text;
}

TEST(LeaderboardServerExecutable, AWebRootServesThePageBesideTheServiceAndNothingOutsideIt) {
    TempDir dir;
    std::filesystem::create_directories(dir / "page");
    std::ofstream(dir / "page" / "index.html") << "<p>page</p>";
    std::ofstream(dir / "page" / "quillmoor.wasm") << "wasm";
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
    for (const char* outside : {"/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"}) {
        auto refused = client.Get(outside);
        ASSERT_TRUE(refused) << outside;
        EXPECT_NE(refused->status, 200) << outside;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << outside;
    }
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST(LeaderboardServerExecutable, AStoreThatCannotOpenIsOneLineAndAFailure) {
    TempDir dir;
    const auto log = dir / "log.txt";
    ChildProcess server({"sh", "-c", "exec \"$0\" --db \"$1\" > \"$2\" 2>&1", kServer,
                         (dir / "no" / "such" / "x.db").string(), log.string()});
    EXPECT_EQ(server.Wait(), 1);
    const std::string text = ReadAll(log);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
