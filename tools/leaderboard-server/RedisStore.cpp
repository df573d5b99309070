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
constexpr auto kTick = std::chrono::milliseconds(250);

// One command in the protocol's array form, which carries any byte in an argument.
std::string Command(std::initializer_list<std::string_view> args) {
    std::string out = "*" + std::to_string(args.size()) + "\r\n";
    for (std::string_view a : args) {
        out += "$" + std::to_string(a.size()) + "\r\n";
        out += a;
        out += "\r\n";
    }
    return out;
}

std::string ReplyText(const redisReply* r) {
    return std::string(r->str, r->len);
}
}  // namespace

// The one connection, its pipeline and its thread.
class RedisStore::Link {
  public:
    Link(std::string host, int port)
        : host_(std::move(host)), port_(port), work_(asio::make_work_guard(io_)) {
        reader_ = redisReaderCreate();
        Tick();
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Link() {
        asio::post(io_, [this] {
            closing_ = true;
            Fail("the store is closing");
            ticker_.cancel();
        });
        work_.reset();
        thread_.join();
        redisReaderFree(reader_);
    }

    // From any thread: the command goes out with the others sent since the last write.
    void Send(std::string command, ReplyDone done) {
        std::lock_guard lock(mutex_);
        submittedBytes_ += command;
        submitted_.push_back(std::move(done));
        if (!flushPosted_) {
            flushPosted_ = true;
            asio::post(io_, [this] { Flush(); });
        }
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
            std::lock_guard lock(mutex_);
            bytes.swap(submittedBytes_);
            callbacks.swap(submitted_);
            flushPosted_ = false;
        }
        const auto now = Clock::now();
        if (closing_ || (state_ == State::Down && now - lastConnectFailure_ < kReconnectPause)) {
            const std::string why = closing_ ? "the store is closing" : lastFailure_;
            for (ReplyDone& done : callbacks)
                done(nullptr, "redis: " + why);
            return;
        }
        unsent_ += bytes;
        for (ReplyDone& done : callbacks)
            awaiting_.push_back({std::move(done), now});
        if (state_ == State::Down)
            Connect();
        else
            StartWrite();
    }

    void Connect() {
        state_ = State::Connecting;
        connectStarted_ = Clock::now();
        resolver_.async_resolve(
            host_, std::to_string(port_),
            [this, generation = generation_](boost::system::error_code ec,
                                             const tcp::resolver::results_type& found) {
                if (generation != generation_)
                    return;
                if (ec)
                    return ConnectFailed(ec.message());
                asio::async_connect(
                    socket_, found,
                    [this, generation](boost::system::error_code ec, const tcp::endpoint&) {
                        if (generation != generation_)
                            return;
                        if (ec)
                            return ConnectFailed(ec.message());
                        socket_.set_option(tcp::no_delay(true), ec);
                        state_ = State::Up;
                        StartRead();
                        StartWrite();
                    });
            });
    }

    void ConnectFailed(const std::string& why) {
        lastConnectFailure_ = Clock::now();
        Fail("cannot reach redis at " + Where() + ": " + why);
    }

    void StartWrite() {
        if (writing_ || unsent_.empty() || state_ != State::Up)
            return;
        sending_.swap(unsent_);
        writing_ = true;
        asio::async_write(
            socket_, asio::buffer(sending_),
            [this, generation = generation_](boost::system::error_code ec, size_t) {
                if (generation != generation_)
                    return;
                writing_ = false;
                sending_.clear();
                if (ec)
                    return Fail("writing to redis at " + Where() + ": " + ec.message());
                StartWrite();
            });
    }

    void StartRead() {
        socket_.async_read_some(
            asio::buffer(readBuffer_),
            [this, generation = generation_](boost::system::error_code ec, size_t n) {
                if (generation != generation_)
                    return;
                if (ec)
                    return Fail("redis at " + Where() + " closed the connection: " + ec.message());
                redisReaderFeed(reader_, readBuffer_.data(), n);
                while (true) {
                    void* reply = nullptr;
                    if (redisReaderGetReply(reader_, &reply) != REDIS_OK)
                        return Fail("redis at " + Where() + " sent a broken answer");
                    if (!reply)
                        break;
                    if (awaiting_.empty()) {
                        freeReplyObject(reply);
                        return Fail("redis at " + Where() + " answered a command never sent");
                    }
                    ReplyDone done = std::move(awaiting_.front().done);
                    awaiting_.pop_front();
                    done(static_cast<redisReply*>(reply), std::nullopt);
                    freeReplyObject(reply);
                }
                StartRead();
            });
    }

    // Drops the connection: every request on it fails, the next one connects anew.
    void Fail(const std::string& why) {
        ++generation_;
        boost::system::error_code ignored;
        socket_.close(ignored);
        resolver_.cancel();
        state_ = State::Down;
        writing_ = false;
        unsent_.clear();
        sending_.clear();
        redisReaderFree(reader_);
        reader_ = redisReaderCreate();
        lastFailure_ = why;
        std::deque<Awaiting> failed;
        failed.swap(awaiting_);
        for (Awaiting& a : failed)
            a.done(nullptr, "redis: " + why);
    }

    // A server that stops answering, or a connect that hangs, ends in a failure after a while.
    void Tick() {
        const auto now = Clock::now();
        if (state_ == State::Connecting && now - connectStarted_ > kAnswerTimeout)
            ConnectFailed("no answer within 2 s");
        else if (state_ == State::Up && !awaiting_.empty() &&
                 now - awaiting_.front().sent > kAnswerTimeout)
            Fail("redis at " + Where() + " did not answer within 2 s");
        ticker_.expires_after(kTick);
        ticker_.async_wait([this](boost::system::error_code ec) {
            if (!ec && !closing_)
                Tick();
        });
    }

    enum class State { Down, Connecting, Up };

    const std::string host_;
    const int port_;
    asio::io_context io_{1};
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    tcp::resolver resolver_{io_};
    tcp::socket socket_{io_};
    asio::steady_timer ticker_{io_};

    std::mutex mutex_;
    std::string submittedBytes_;
    std::vector<ReplyDone> submitted_;
    bool flushPosted_ = false;

    // The link thread's own.
    State state_ = State::Down;
    bool closing_ = false;
    uint64_t generation_ = 0;  // handlers of a dropped connection see a newer one and do nothing
    Clock::time_point connectStarted_;
    Clock::time_point lastConnectFailure_;
    std::string lastFailure_;
    std::string unsent_;
    std::string sending_;
    bool writing_ = false;
    std::deque<Awaiting> awaiting_;  // in the order their commands were sent
    redisReader* reader_ = nullptr;
    std::array<char, 16384> readBuffer_{};
    std::thread thread_;
};

RedisStore::RedisStore(std::string host, int port, std::string key)
    : key_(std::move(key)), link_(std::make_unique<Link>(std::move(host), port)) {
    // ZADD GT arrived in Redis 6.2; an older server would answer every add with an error. XX
    // adds nothing, so the check leaves the board as it was.
    std::promise<StoreFailure> checked;
    link_->Send(Command({"ZADD", key_, "XX", "GT", "0", "-"}), [&checked](const redisReply* reply,
                                                                          StoreFailure error) {
        if (!error && reply->type == REDIS_REPLY_ERROR)
            error = "redis: " + ReplyText(reply) + " (ZADD GT needs Redis 6.2 or newer)";
        checked.set_value(std::move(error));
    });
    if (StoreFailure failure = checked.get_future().get())
        throw StoreError(*failure);
}

RedisStore::~RedisStore() = default;

void RedisStore::AddAsync(std::string name, int32_t score, AddDone done) {
    link_->Send(Command({"ZADD", key_, "GT", std::to_string(score), name}),
                [done = std::move(done)](const redisReply* reply, StoreFailure error) {
                    if (!error && reply->type == REDIS_REPLY_ERROR)
                        error = "redis: " + ReplyText(reply);
                    done(std::move(error));
                });
}

void RedisStore::TopAsync(int start, int count, TopDone done) {
    if (count <= 0)
        return done({}, std::nullopt);
    const std::string first = std::to_string(start);
    const std::string last = std::to_string(static_cast<long long>(start) + count - 1);
    link_->Send(Command({"ZRANGE", key_, first, last, "REV", "WITHSCORES"}),
                [done = std::move(done)](const redisReply* reply, StoreFailure error) {
                    std::vector<ScoreEntry> entries;
                    if (error)
                        return done({}, std::move(error));
                    if (reply->type != REDIS_REPLY_ARRAY)
                        return done({}, "redis: unexpected answer to ZRANGE");
                    for (size_t i = 0; i + 1 < reply->elements; i += 2) {
                        const redisReply* member = reply->element[i];
                        const redisReply* value = reply->element[i + 1];
                        if (member->type != REDIS_REPLY_STRING || value->type != REDIS_REPLY_STRING)
                            return done({}, "redis: unexpected entry in ZRANGE");
                        // Scores were written as whole 32-bit numbers, which a double holds
                        // exactly.
                        double parsed = 0;
                        std::from_chars(value->str, value->str + value->len, parsed);
                        entries.push_back({ReplyText(member), static_cast<int32_t>(parsed)});
                    }
                    done(std::move(entries), std::nullopt);
                });
}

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
