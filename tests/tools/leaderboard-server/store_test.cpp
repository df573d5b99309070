// The service's requests against both stores: an SQLite file and a real redis-server.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "LeaderboardRequest.h"
#include "support/LocalService.h"
#include "support/TempDir.h"

namespace {

using testing_support::RedisServer;
using testing_support::TempDir;

// The two keys a default Keys holds. The URL builders below and the calls to HandleRequest use the
// same object, so a test gets a refusal only by asking for one.
const lb::Keys kKeys;

// Name and score go into the path as given, without escaping, so a test can pass ready escapes
// such as "a%7Cb" as well as broken ones such as "a%zz".
std::string Add(const std::string& name, const std::string& score) {
    return "/lb/" + kKeys.write + "/add/" + name + "/" + score;
}
std::string List(int count) {
    return "/lb/" + kKeys.read + "/pipe/0/" + std::to_string(count);
}

// Each store once, built fresh for every test: "sqlite", "redis", or "sqlite_loop", an SQLite
// store as one event loop of the server uses it, keeping the lists it read.
class StoreTest : public testing::TestWithParam<std::string> {
  protected:
    // The redis process has to be up before the RedisStore is made, since its constructor already
    // connects and throws StoreError when nothing listens. The loop's store is made from store_,
    // so it comes last.
    void SetUp() override {
        if (GetParam() == "redis") {
            redis_ = std::make_unique<RedisServer>();
            store_ = std::make_unique<lb::RedisStore>("127.0.0.1", redis_->port());
        } else {
            store_ = std::make_unique<lb::SqliteStore>(dir_ / "scores.db");
        }
        if (GetParam() == "sqlite_loop")
            loopStore_ = store_->ForLoop(loop_);
    }
    lb::Response Get(const std::string& target) {
        // No HTTP is involved: the target goes straight to the blocking HandleRequest, so the
        // stored state is settled when a response comes back.
        return lb::HandleRequest(target, kKeys, loopStore_ ? *loopStore_ : *store_);
    }
    std::string Listed(int count = 10) { return Get(List(count)).body; }

    // The order of these members matters for teardown, which runs backwards: the loop's store goes
    // before the loop and the store it came from, and that store goes before the redis process and
    // the folder its file lies in.
    TempDir dir_;
    std::unique_ptr<RedisServer> redis_;
    std::unique_ptr<lb::ScoreStore> store_;
    boost::asio::io_context loop_;
    std::unique_ptr<lb::ScoreStore> loopStore_;
};

TEST_P(StoreTest, KeepsTheBestScorePerNameAndListsBestFirst) {
    EXPECT_EQ(Get(Add("Red+Fox", "120")).status, 200);
    EXPECT_EQ(Get(Add("Owl", "300")).status, 200);
    EXPECT_EQ(Get(Add("Red+Fox", "90")).status, 200);  // lower: kept at 120
    EXPECT_EQ(Get(Add("Badger", "-4")).status, 200);
    EXPECT_EQ(Listed(), "Owl|300\nRed+Fox|120\nBadger|-4\n");
    EXPECT_EQ(Get(Add("Red+Fox", "500")).status, 200);
    EXPECT_EQ(Listed(), "Red+Fox|500\nOwl|300\nBadger|-4\n");
    EXPECT_EQ(Listed(2), "Red+Fox|500\nOwl|300\n");
    // Start counts from 0, so start 1 and count 1 give the second best entry alone.
    EXPECT_EQ(Get("/lb/" + kKeys.read + "/pipe/1/1").body, "Owl|300\n");
    EXPECT_EQ(Listed(0), "");
}

// The two keys are not interchangeable: the read key cannot add and the write key cannot list. The
// empty list at the end shows that the refused adds left no trace.
TEST_P(StoreTest, AWrongKeyIsRefusedAndStoresNothing) {
    EXPECT_EQ(Get("/lb/" + kKeys.read + "/add/Eve/1").status, 403);
    EXPECT_EQ(Get("/lb/wrong/add/Eve/1").status, 403);
    EXPECT_EQ(Get("/lb//add/Eve/1").status, 403);
    EXPECT_EQ(Get("/lb/" + kKeys.write + "/pipe/0/10").status, 403);
    EXPECT_EQ(Listed(), "");
}

TEST_P(StoreTest, RefusesLongNamesAndScoresOutsideThirtyTwoBits) {
    const std::string name64(64, 'n');
    EXPECT_EQ(Get(Add(std::string(65, 'n'), "1")).status, 400);
    // The limit counts decoded bytes, not characters: the escaped "é" is two bytes, so this name
    // has 22 + 2 + 42 = 66 bytes.
    EXPECT_EQ(Get(Add(std::string(22, 'n') + "%C3%A9" + std::string(42, 'n'), "1")).status, 400);
    // The first score is one above the largest 32-bit value. The empty one still leaves four path
    // segments, so it is a bad score (400) and not an unknown path (404).
    for (const char* score : {"2147483648", "1.5", "", "abc", "-"})
        EXPECT_EQ(Get(Add("Owl", score)).status, 400) << score;
    EXPECT_EQ(Get(Add("a%7Cb", "1")).status, 400);  // "|" would split the list line
    EXPECT_EQ(Get(Add("a%0Ab", "1")).status, 400);
    EXPECT_EQ(Get(Add("a%zz", "1")).status, 400);
    EXPECT_EQ(Listed(), "");
    // The largest name and both ends of the score range are accepted, so the refusals above sit
    // exactly one step outside the limits.
    EXPECT_EQ(Get(Add(name64, "2147483647")).status, 200);
    EXPECT_EQ(Get(Add("Low", "-2147483648")).status, 200);
    EXPECT_EQ(Listed(), name64 + "|2147483647\nLow|-2147483648\n");
}

TEST_P(StoreTest, EscapedPathCharactersStayInTheName) {
    for (const char* name : {"a%2Fb", "what%3F", "%23hash", "100%25", "..", "%2E%2E", "."})
        EXPECT_EQ(Get(Add(name, "7")).status, 200) << name;
    // The scores are equal, so the checks look for lines anywhere instead of fixing an order. As
    // ".|7" is also found inside "..|7", it takes the line count of 6 to show that "." has a line
    // of its own.
    const std::string listed = Listed(20);
    for (const char* shown : {"a/b|7\n", "what?|7\n", "#hash|7\n", "100%|7\n", "..|7\n", ".|7\n"})
        EXPECT_NE(listed.find(shown), std::string::npos) << shown << " in\n" << listed;
    // "%2E%2E" and ".." are the same name.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 6);
}

TEST_P(StoreTest, UnknownPathsAreNotFound) {
    for (const std::string& target :
         std::vector<std::string>{"/", "/lb/", "/lb/" + kKeys.write + "/add/Owl",
                                  "/lb/" + kKeys.write + "/add/Owl/1/extra",
                                  "/lb/" + kKeys.write + "/delete/Owl/1", "/other/x/add/a/1"})
        EXPECT_EQ(Get(target).status, 404) << target;
    // Key and number of segments are right here, so these reach the number check and get 400. "-1"
    // does parse as a number and is refused for being negative.
    EXPECT_EQ(Get("/lb/" + kKeys.read + "/pipe/0/x").status, 400);
    EXPECT_EQ(Get("/lb/" + kKeys.read + "/pipe/-1/3").status, 400);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values("sqlite", "redis", "sqlite_loop"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The parameter becomes the suffix of the test's name, so a new one
                             // may use letters, digits and underscores but no "-" or blank.
                             return info.param;
                         });

TEST(SqliteStore, KeepsScoresAcrossReopeningInWalMode) {
    TempDir dir;
    {
        // The inner block ends the first connection, so the check after it sees the folder as a
        // closed store leaves it.
        lb::SqliteStore store(dir / "scores.db");
        store.Add("Owl", 5);
        EXPECT_TRUE(std::filesystem::exists(dir / "scores.db-wal"));
    }
    // Closing checkpoints the log into the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "scores.db-wal"));
    lb::SqliteStore again(dir / "scores.db");
    again.Add("Ant", 5);  // a tie ranks after the earlier holder
    ASSERT_EQ(again.Top(0, 10).size(), 2u);
    EXPECT_EQ(again.Top(0, 10)[0].name, "Owl");
}

TEST(SqliteStore, AnUnopenableFileIsAStoreError) {
    TempDir dir;
    EXPECT_THROW(lb::SqliteStore(dir / "missing-folder" / "scores.db"), lb::StoreError);
}

// Eight threads add 40 names each, 320 in all, while adds are gathered into transactions of up to
// 16. Each callback looks for its own name through a second connection, which would miss it if the
// answer came before the commit.
TEST(SqliteStore, AnAddIsAnsweredOnlyOnceItsTransactionCommitted) {
    TempDir dir;
    lb::SqliteStore store(dir / "scores.db",
                          {.maxAdds = 16, .maxWait = std::chrono::milliseconds(1)});
    lb::SqliteStore observer(dir / "scores.db");  // another connection sees only what committed
    constexpr int kThreads = 8, kAddsEach = 40;
    std::atomic<int> answered = 0, seen = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kAddsEach; ++i) {
                std::string name = "p";
                name += std::to_string(t * kAddsEach + i);
                // The name is captured by value because the callback may run after this iteration
                // has ended. The streamed *failure is evaluated only if the expectation fails, so
                // it is not read when there is no failure.
                store.AddAsync(name, i, [&, name](lb::StoreFailure failure) {
                    EXPECT_FALSE(failure) << *failure;
                    for (const lb::ScoreEntry& e : observer.Top(0, kThreads * kAddsEach))
                        if (e.name == name)
                            ++seen;
                    // Counted after seen, so once answered reaches 320 the value of seen is final
                    // too.
                    ++answered;
                });
            }
        });
    for (auto& t : threads)
        t.join();
    // The callbacks refer to locals of this test, so it must not go on to its end before the last
    // one has run.
    while (answered < kThreads * kAddsEach)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(seen, kThreads * kAddsEach);
    EXPECT_EQ(store.Top(0, 1000).size(), size_t{kThreads * kAddsEach});
}

// Event loops keep the lists they read: each must see every add answered before it asked, from
// any loop, for each range it keeps, and for more ranges than it keeps.
TEST(SqliteStore, ListsKeptByTheLoopsShowEveryAnsweredAdd) {
    TempDir dir;
    lb::SqliteStore store(dir / "scores.db");
    // Nothing runs these two contexts, so the blocking Add and Top of a loop's store have to work
    // without a running loop.
    boost::asio::io_context first, second;
    const std::unique_ptr<lb::ScoreStore> loops[] = {store.ForLoop(first), store.ForLoop(second)};
    const auto listed = [](lb::ScoreStore& s, std::pair<int, int> range) {
        std::string text;
        for (const lb::ScoreEntry& e : s.Top(range.first, range.second))
            text += e.name + "|" + std::to_string(e.score) + " ";
        return text;
    };
    // As many ranges as a loop keeps, then more.
    const std::vector<std::pair<int, int>> kept = {{0, 10}, {0, 3}, {1, 2}, {0, 1000}};
    std::vector<std::pair<int, int>> more = kept;
    more.insert(more.end(), {{0, 1}, {2, 5}});
    // Not each add changes the list: Owl with 3 is below its 5, and the second Ant with 9 equals
    // what is stored. The kept lists must be right after these as well.
    const std::pair<const char*, int> adds[] = {{"Owl", 5},  {"Ant", 9}, {"Owl", 3}, {"Bee", 7},
                                                {"Owl", 12}, {"Cat", 1}, {"Ant", 9}};
    for (size_t i = 0; i < std::size(adds); ++i) {
        // The first six adds use the four kept ranges, and the last one all six ranges, so that
        // the loops must also cope with ranges they have no room for.
        const auto& ranges = i + 1 < std::size(adds) ? kept : more;
        for (const auto& range : ranges)
            for (const auto& loop : loops)
                listed(*loop, range);  // kept, and stale once the add below is answered
        // The adds alternate between the loops, so each loop has to notice adds made through the
        // other as well as its own.
        loops[i % 2]->Add(adds[i].first, adds[i].second);
        for (const auto& range : ranges)
            for (const auto& loop : loops)
                EXPECT_EQ(listed(*loop, range), listed(store, range))
                    << "after " << adds[i].first << " " << adds[i].second << ", from "
                    << range.first << " count " << range.second;
    }
    EXPECT_EQ(listed(*loops[0], {0, 10}), "Owl|12 Ant|9 Bee|7 Cat|1 ");
}

TEST(RedisStore, AServerThatGoesAwayIsAStoreErrorUntilItIsBack) {
    auto redis = std::make_unique<RedisServer>();
    // The port is remembered so that the second server can take the place of the first, where the
    // store looks for it.
    const int port = redis->port();
    lb::RedisStore store("127.0.0.1", port);
    store.Add("Owl", 5);
    redis.reset();
    EXPECT_THROW(store.Add("Ant", 1), lb::StoreError);
    EXPECT_THROW(store.Top(0, 10), lb::StoreError);
    redis = std::make_unique<RedisServer>(port);
    // The store connects again by itself, once its pause after a failed connect is over.
    bool stored = false;
    // Up to 200 tries with 10 ms between them give the store about two seconds to get over its
    // pause.
    for (int i = 0; i < 200 && !stored; ++i) {
        try {
            store.Add("Ant", 1);
            stored = true;
        } catch (const lb::StoreError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(stored);
    ASSERT_EQ(store.Top(0, 10).size(), 1u);  // the server kept nothing of before
    EXPECT_EQ(store.Top(0, 10)[0].name, "Ant");
}

// Both stores use one server, and the last constructor argument keeps them apart. With a common
// key each list would show two entries.
TEST(RedisStore, BoardsUnderTheirOwnKeysShareOneServer) {
    RedisServer redis;
    lb::RedisStore first("127.0.0.1", redis.port(), "quillmoor:first");
    lb::RedisStore second("127.0.0.1", redis.port(), "quillmoor:second");
    first.Add("Owl", 5);
    second.Add("Ant", 7);
    ASSERT_EQ(first.Top(0, 10).size(), 1u);
    EXPECT_EQ(first.Top(0, 10)[0].name, "Owl");
    ASSERT_EQ(second.Top(0, 10).size(), 1u);
    EXPECT_EQ(second.Top(0, 10)[0].name, "Ant");
}

TEST(RedisStore, AServerThatIsNotThereIsAStoreError) {
    EXPECT_THROW(lb::RedisStore("127.0.0.1", testing_support::FreeLoopbackPort()), lb::StoreError);
}

}  // namespace
