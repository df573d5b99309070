/*
 * Commands are encoded as bytes and queued in a RedisLink beside their callbacks; since Redis
 * answers in the order it was asked, each reply goes to the oldest waiting callback. A link
 * connects when a command first needs it, and Fail answers whatever waits and leaves it ready to
 * connect again. Apart from the buffers for submissions, a link's changing state belongs to the
 * thread of its event loop. RedisStore runs one link on its own thread and builds its blocking
 * calls on the asynchronous ones, while ForLoop puts another link on the caller's loop.
 */
#include "RedisStore.h"

#include <hiredis/hiredis.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace lb {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {
// A reply lives only during the call; an error is the reason the command has no reply.
using ReplyDone = std::function<void(const redisReply* reply, StoreFailure error)>;

constexpr auto kAnswerTimeout = std::chrono::seconds(2);
// After a failed connect, requests fail at once for this long instead of each trying again.
constexpr auto kReconnectPause = std::chrono::milliseconds(200);
// Timeouts are only noticed on a tick, so a 2 s limit takes effect up to about 2.25 s after the
// start.
constexpr auto kTick = std::chrono::milliseconds(250);

// One command in the protocol's array form, which carries any byte in an argument.
std::string Command(std::initializer_list<std::string_view> args) {
    // The arguments "ZADD" and "k" become *2, $4, ZADD, $1, k, each ended by CR LF. The lengths
    // count bytes, so a name may itself hold line ends or spaces.
    std::string out = "*" + std::to_string(args.size()) + "\r\n";
    for (std::string_view a : args) {
        out += "$" + std::to_string(a.size()) + "\r\n";
        out += a;
        out += "\r\n";
    }
    return out;
}

std::string ReplyText(const redisReply* r) {
    // Built from the length, since a reply may contain zero bytes.
    return std::string(r->str, r->len);
}

// One connection and its pipeline, served on one event loop's thread. Its handlers hold it, so
// that it may be let go while operations are still pending.
class RedisLink final : public std::enable_shared_from_this<RedisLink> {
  public:
    RedisLink(asio::io_context& io, std::string host, int port)
        : host_(std::move(host)),
          port_(port),
          io_(io),
          resolver_(io),
          socket_(io),
          ticker_(io),
          reader_(redisReaderCreate()) {}
    ~RedisLink() { redisReaderFree(reader_); }
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // From any thread; on the loop's own, the command goes out at once, else with the others
    // sent since the loop last wrote.
    void Send(std::string command, ReplyDone done) {
        if (io_.get_executor().running_in_this_thread())
            return Queue(std::move(command), std::move(done), Clock::now());
        // Bytes and callback are added under one lock, so both queues keep the same order however
        // many threads send. Only the first sender since the last Flush posts one; the rest ride
        // along with it.
        std::lock_guard lock(mutex_);
        submittedBytes_ += command;
        submitted_.push_back(std::move(done));
        if (!flushPosted_) {
            flushPosted_ = true;
            asio::post(io_, [self = shared_from_this()] { self->Flush(); });
        }
    }

    // From any thread: every waiting request fails, and the link stops for good.
    void Close() {
        asio::post(io_, [self = shared_from_this()] {
            // Set before Fail, so that a callback which sends again is refused instead of opening
            // a new connection.
            self->closing_ = true;
            self->Fail("the store is closing");
            self->ticker_.cancel();
        });
    }

    std::string Where() const { return host_ + ":" + std::to_string(port_); }

  private:
    struct Awaiting {
        ReplyDone done;
        Clock::time_point sent;
    };

    void Flush() {
        std::string bytes;
        std::vector<ReplyDone> callbacks;
        {
            // The flag is cleared together with taking the queues: a command added after this
            // finds it false and posts the next Flush.
            std::lock_guard lock(mutex_);
            bytes.swap(submittedBytes_);
            callbacks.swap(submitted_);
            flushPosted_ = false;
        }
        if (callbacks.empty())
            return;
        const auto now = Clock::now();
        if (Refuses(now)) {
            for (ReplyDone& done : callbacks)
                done(nullptr, "redis: " + RefusalReason());
            return;
        }
        // Bytes and callbacks go to the ends of their queues in the same order, which is what
        // later pairs each reply with its request.
        unsent_ += bytes;
        for (ReplyDone& done : callbacks)
            awaiting_.push_back({std::move(done), now});
        Go();
    }

    void Queue(std::string command, ReplyDone done, Clock::time_point now) {
        if (Refuses(now))
            return done(nullptr, "redis: " + RefusalReason());
        unsent_ += command;
        awaiting_.push_back({std::move(done), now});
        Go();
    }

    // A closed link, or one whose connect failed a moment ago, fails requests at once instead
    // of each trying again.
    bool Refuses(Clock::time_point now) const {
        // After a connect that failed at 0 ms, a request at 150 ms is refused and one at 250 ms
        // tries again. A connection lost once it was up sets no pause, so the next request
        // reconnects at once.
        return closing_ || (state_ == State::Down && now - lastConnectFailure_ < kReconnectPause);
    }
    std::string RefusalReason() const { return closing_ ? "the store is closing" : lastFailure_; }

    // The request must already be in awaiting_, or the ticker would find nothing to watch and
    // stop. While a connect is under way StartWrite does nothing; the connect's handler sends what
    // has gathered by then.
    void Go() {
        if (!ticking_) {
            ticking_ = true;
            Tick();
        }
        if (state_ == State::Down)
            Connect();
        else
            StartWrite();
    }

    void Connect() {
        state_ = State::Connecting;
        // Taken before the name is resolved, so the 2 s limit covers both the lookup and the
        // connect.
        connectStarted_ = Clock::now();
        resolver_.async_resolve(
            host_, std::to_string(port_),
            [self = shared_from_this(), generation = generation_](
                boost::system::error_code ec, const tcp::resolver::results_type& found) {
                // Fail has moved on to a newer generation, so this attempt was given up and must
                // not touch the socket, which a later attempt may be using.
                if (generation != self->generation_)
                    return;
                if (ec)
                    return self->ConnectFailed(ec.message());
                asio::async_connect(
                    self->socket_, found,
                    [self, generation](boost::system::error_code ec, const tcp::endpoint&) {
                        if (generation != self->generation_)
                            return;
                        if (ec)
                            return self->ConnectFailed(ec.message());
                        // Commands are small, and without this the system could hold one back
                        // until the previous one is acknowledged.
                        self->socket_.set_option(tcp::no_delay(true), ec);
                        self->state_ = State::Up;
                        self->StartRead();
                        self->StartWrite();
                    });
            });
    }

    void ConnectFailed(const std::string& why) {
        // Stamped before Fail runs the callbacks, so that one which sends again at once meets the
        // pause.
        lastConnectFailure_ = Clock::now();
        Fail("cannot reach redis at " + Where() + ": " + why);
    }

    void StartWrite() {
        // One write at a time, as overlapping ones could mix their bytes. Commands that arrive
        // meanwhile gather in unsent_: if B and C come while A is being written, they go out
        // together in the next write.
        if (writing_ || unsent_.empty() || state_ != State::Up)
            return;
        // The buffer given to the write refers to sending_ and does not copy it, so new commands
        // must never be appended there.
        sending_.swap(unsent_);
        writing_ = true;
        asio::async_write(
            socket_, asio::buffer(sending_),
            [self = shared_from_this(), generation = generation_](boost::system::error_code ec,
                                                                  size_t) {
                if (generation != self->generation_)
                    return;
                self->writing_ = false;
                self->sending_.clear();
                if (ec)
                    return self->Fail("writing to redis at " + self->Where() + ": " + ec.message());
                self->StartWrite();
            });
    }

    void StartRead() {
        socket_.async_read_some(asio::buffer(readBuffer_),
                                [self = shared_from_this(), generation = generation_](
                                    boost::system::error_code ec, size_t n) {
                                    if (generation == self->generation_)
                                        self->OnRead(ec, n);
                                });
    }

    // One read may bring several replies or only part of one. The reader keeps an unfinished reply
    // until later bytes complete it, and the loop hands out each finished one.
    void OnRead(boost::system::error_code ec, size_t n) {
        if (ec)
            return Fail("redis at " + Where() + " closed the connection: " + ec.message());
        redisReaderFeed(reader_, readBuffer_.data(), n);
        // If the connection is dropped while a callback runs, reader_ has been replaced and the
        // rest of this read is void; the changed generation ends the loop and starts no second
        // read.
        const uint64_t generation = generation_;
        while (generation == generation_) {
            void* reply = nullptr;
            if (redisReaderGetReply(reader_, &reply) != REDIS_OK)
                return Fail("redis at " + Where() + " sent a broken answer");
            // No reply without an error means the rest has yet to arrive.
            if (!reply)
                break;
            if (awaiting_.empty()) {
                freeReplyObject(reply);
                return Fail("redis at " + Where() + " answered a command never sent");
            }
            // Taken off the queue before the call, so that a callback which sends, or a failure
            // during it, finds only requests still unanswered.
            ReplyDone done = std::move(awaiting_.front().done);
            awaiting_.pop_front();
            done(static_cast<redisReply*>(reply), std::nullopt);
            freeReplyObject(reply);
        }
        if (generation == generation_)
            StartRead();
    }

    // Drops the connection: every request on it fails, the next one connects anew.
    void Fail(const std::string& why) {
        // Closing the socket does not recall handlers already queued, some of them with success;
        // the new number makes them all return without effect.
        ++generation_;
        boost::system::error_code ignored;
        socket_.close(ignored);
        resolver_.cancel();
        state_ = State::Down;
        writing_ = false;
        unsent_.clear();
        sending_.clear();
        // The old reader may hold half a reply, which would garble the first one of the next
        // connection.
        redisReaderFree(reader_);
        reader_ = redisReaderCreate();
        lastFailure_ = why;
        // Moved out first, as a callback may send again and so start a new connection with its own
        // entries in awaiting_. Commands still unsent have their callbacks here too. One already
        // sent may have taken effect on the server even though its caller is told it failed.
        std::deque<Awaiting> failed;
        failed.swap(awaiting_);
        for (Awaiting& a : failed)
            a.done(nullptr, "redis: " + why);
    }

    // A server that stops answering, or a connect that hangs, ends in a failure after a while.
    // The ticker runs while the link has work, so an idle link leaves its loop free to end.
    void Tick() {
        const auto now = Clock::now();
        if (state_ == State::Connecting && now - connectStarted_ > kAnswerTimeout)
            ConnectFailed("no answer within 2 s");
        else if (state_ == State::Up && !awaiting_.empty() &&
                 now - awaiting_.front().sent > kAnswerTimeout)
            Fail("redis at " + Where() + " did not answer within 2 s");
        // The callbacks of a failure above may have queued new requests. ticking_ was still true
        // then, so Go started no second ticker and this one carries on for them.
        if (closing_ || (awaiting_.empty() && state_ != State::Connecting)) {
            ticking_ = false;
            return;
        }
        ticker_.expires_after(kTick);
        ticker_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
            if (!ec && !self->closing_)
                self->Tick();
            else
                self->ticking_ = false;
        });
    }

    enum class State { Down, Connecting, Up };

    const std::string host_;
    const int port_;
    asio::io_context& io_;
    tcp::resolver resolver_;
    tcp::socket socket_;
    asio::steady_timer ticker_;

    // Guards the three fields below, through which other threads hand commands to the loop.
    std::mutex mutex_;
    std::string submittedBytes_;
    std::vector<ReplyDone> submitted_;
    bool flushPosted_ = false;

    // The loop thread's own.
    State state_ = State::Down;
    bool closing_ = false;
    bool ticking_ = false;
    uint64_t generation_ = 0;  // handlers of a dropped connection see a newer one and do nothing
    Clock::time_point connectStarted_;
    Clock::time_point lastConnectFailure_;
    std::string lastFailure_;
    // Commands waiting for a connection or for the write in progress to end.
    std::string unsent_;
    std::string sending_;
    bool writing_ = false;
    std::deque<Awaiting> awaiting_;  // in the order their commands were sent
    redisReader* reader_ = nullptr;
    std::array<char, 16384> readBuffer_{};
};

// GT still adds a name that is new. Redis answers with the number of names added, so 0 for a score
// that was known or too low is a success like 1; only an error reply fails the add.
void AddOn(RedisLink& link, const std::string& key, const std::string& name, int32_t score,
           AddDone done) {
    link.Send(Command({"ZADD", key, "GT", std::to_string(score), name}),
              [done = std::move(done)](const redisReply* reply, StoreFailure error) {
                  if (!error && reply->type == REDIS_REPLY_ERROR)
                      error = "redis: " + ReplyText(reply);
                  done(std::move(error));
              });
}

void TopOn(RedisLink& link, const std::string& key, int start, int count, TopDone done) {
    // Without this, start 0 and count 0 would ask for ranks 0 to -1, which Redis reads as the
    // whole board.
    if (count <= 0)
        return done({}, std::nullopt);
    const std::string first = std::to_string(start);
    // The last rank is inclusive: start 20 and count 10 ask for 20 to 29. The sum is taken in 64
    // bits, so a start near the top of int cannot overflow.
    const std::string last = std::to_string(static_cast<long long>(start) + count - 1);
    link.Send(Command({"ZRANGE", key, first, last, "REV", "WITHSCORES"}),
              [done = std::move(done)](const redisReply* reply, StoreFailure error) {
                  std::vector<ScoreEntry> entries;
                  if (error)
                      return done({}, std::move(error));
                  if (reply->type != REDIS_REPLY_ARRAY)
                      return done({}, "redis: unexpected answer to ZRANGE");
                  // The answer is a flat list of name, score, name, score, so each entry takes two
                  // elements. One element of the wrong type fails the whole list rather than
                  // returning part of it.
                  for (size_t i = 0; i + 1 < reply->elements; i += 2) {
                      const redisReply* member = reply->element[i];
                      const redisReply* value = reply->element[i + 1];
                      if (member->type != REDIS_REPLY_STRING || value->type != REDIS_REPLY_STRING)
                          return done({}, "redis: unexpected entry in ZRANGE");
                      // Scores were written as whole 32-bit numbers, which a double holds exactly.
                      double parsed = 0;
                      std::from_chars(value->str, value->str + value->len, parsed);
                      entries.push_back({ReplyText(member), static_cast<int32_t>(parsed)});
                  }
                  done(std::move(entries), std::nullopt);
              });
}

// One event loop's connection to the board; the shared store answers its waiting calls.
class LoopStore final : public ScoreStore {
  public:
    LoopStore(ScoreStore& shared, std::shared_ptr<RedisLink> link, std::string key)
        : shared_(shared), link_(std::move(link)), key_(std::move(key)) {}
    // Close only posts its work; the posted handler holds the link, which therefore outlives this
    // object until the loop has run it.
    ~LoopStore() override { link_->Close(); }

    // Waiting here on the loop's own link would block the very thread that has to read the answer,
    // so blocking calls go to the shared store's thread.
    void Add(const std::string& name, int32_t score) override { shared_.Add(name, score); }
    std::vector<ScoreEntry> Top(int start, int count) override { return shared_.Top(start, count); }
    void AddAsync(std::string name, int32_t score, AddDone done) override {
        AddOn(*link_, key_, name, score, std::move(done));
    }
    void TopAsync(int start, int count, TopDone done) override {
        TopOn(*link_, key_, start, count, std::move(done));
    }

  private:
    ScoreStore& shared_;
    std::shared_ptr<RedisLink> link_;
    std::string key_;
};
}  // namespace

// The store's own loop and thread, for calls from threads without a loop of their own.
struct RedisStore::Shared {
    Shared(const std::string& host, int port)
        : work(asio::make_work_guard(io)), link(std::make_shared<RedisLink>(io, host, port)) {
        thread = std::thread([this] { io.run(); });
    }
    ~Shared() {
        // The guard keeps the loop running until Close is posted; released first, an idle loop
        // could end and leave the waiting requests unanswered. The join then waits for the last
        // handlers.
        link->Close();
        work.reset();
        thread.join();
    }
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::shared_ptr<RedisLink> link;
    std::thread thread;
};

RedisStore::RedisStore(std::string host, int port, std::string key)
    : host_(std::move(host)),
      port_(port),
      key_(std::move(key)),
      shared_(std::make_unique<Shared>(host_, port_)) {
    // ZADD GT arrived in Redis 6.2; an older server would answer every add with an error. XX
    // adds nothing, so the check leaves the board as it was.
    std::promise<StoreFailure> checked;
    // The callback may refer to the local promise because the constructor waits below until it has
    // been set.
    shared_->link->Send(Command({"ZADD", key_, "XX", "GT", "0", "-"}),
                        [&checked](const redisReply* reply, StoreFailure error) {
                            if (!error && reply->type == REDIS_REPLY_ERROR)
                                error = "redis: " + ReplyText(reply) +
                                        " (ZADD GT needs Redis 6.2 or newer)";
                            checked.set_value(std::move(error));
                        });
    // On a throw shared_ is already built, so its destructor still stops and joins the thread.
    if (StoreFailure failure = checked.get_future().get())
        throw StoreError(*failure);
}

// Defined here because destroying shared_ needs the complete Shared.
RedisStore::~RedisStore() = default;

void RedisStore::AddAsync(std::string name, int32_t score, AddDone done) {
    AddOn(*shared_->link, key_, name, score, std::move(done));
}

void RedisStore::TopAsync(int start, int count, TopDone done) {
    TopOn(*shared_->link, key_, start, count, std::move(done));
}

// The new link connects with its first request, not here. The result refers back to this store for
// blocking calls, so this store must outlive it.
std::unique_ptr<ScoreStore> RedisStore::ForLoop(asio::io_context& loop) {
    return std::make_unique<LoopStore>(*this, std::make_shared<RedisLink>(loop, host_, port_),
                                       key_);
}

// Must not be called from a callback on the store's own thread, which would then wait for an
// answer only it can read. The same holds for Top.
void RedisStore::Add(const std::string& name, int32_t score) {
    std::promise<StoreFailure> stored;
    AddAsync(name, score,
             [&stored](StoreFailure failure) { stored.set_value(std::move(failure)); });
    if (StoreFailure failure = stored.get_future().get())
        throw StoreError(*failure);
}

std::vector<ScoreEntry> RedisStore::Top(int start, int count) {
    std::promise<std::pair<std::vector<ScoreEntry>, StoreFailure>> listed;
    TopAsync(start, count, [&listed](std::vector<ScoreEntry> entries, StoreFailure failure) {
        listed.set_value({std::move(entries), std::move(failure)});
    });
    auto [entries, failure] = listed.get_future().get();
    if (failure)
        throw StoreError(*failure);
    return entries;
}

}  // namespace lb
