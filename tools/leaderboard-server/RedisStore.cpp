/*
 * Keeps the scores in a Redis sorted set, reached through a pool of hiredis connections. Each
 * operation takes a connection with Acquire, sends one command, checks the reply and gives the
 * connection back with Release. If it throws in between, the Context closes the connection instead
 * of returning it to the pool. The mutex guards the idle list alone, so commands from different
 * threads run in parallel, each on its own connection.
 */
#include "RedisStore.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>
#include <charconv>

namespace lb {

namespace {
struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string ContextError(const redisContext* c) {
    return c && c->err ? std::string(c->errstr) : "no connection";
}
}  // namespace

void RedisStore::ContextDeleter::operator()(redisContext* c) const {
    redisFree(c);
}

RedisStore::RedisStore(std::string host, int port, std::string key)
    : host_(std::move(host)), port_(port), key_(std::move(key)) {
    // Throws if the server cannot be reached, so a wrong address shows at startup and not at the
    // first request.
    Context c = Connect();
    // ZADD GT arrived in Redis 6.2; an older server would answer every add with an error.
    Reply probe(static_cast<redisReply*>(
        redisCommand(c.get(), "ZADD %b GT 0 %b", "quillmoor:probe", size_t{15}, "-", size_t{1})));
    if (!probe || probe->type == REDIS_REPLY_ERROR)
        throw StoreError("redis at " + host_ + ":" + std::to_string(port_) +
                         " does not support ZADD GT (needs Redis 6.2 or newer)");
    // Removes the member that the probe has just added.
    Reply cleanup(static_cast<redisReply*>(redisCommand(c.get(), "DEL quillmoor:probe")));
    Release(std::move(c));
}

RedisStore::~RedisStore() = default;

RedisStore::Context RedisStore::Connect() const {
    // Two seconds, used first as the limit for connecting and then as the limit for each read or
    // write on the connection.
    const timeval timeout{2, 0};
    Context c(redisConnectWithTimeout(host_.c_str(), port_, timeout));
    // A failed connect usually still returns a context that holds the reason; the Context frees it
    // when the exception leaves.
    if (!c || c->err)
        throw StoreError("cannot reach redis at " + host_ + ":" + std::to_string(port_) + ": " +
                         ContextError(c.get()));
    redisSetTimeout(c.get(), timeout);
    return c;
}

RedisStore::Context RedisStore::Acquire() {
    {
        // The lock ends with this block, so a slow Connect below does not hold up threads that are
        // taking or returning connections.
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            Context c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    return Connect();
}

void RedisStore::Release(Context context) {
    // A connection that saw an error is dropped; the next request opens a fresh one.
    if (!context || context->err)
        return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(context));
}

void RedisStore::Add(const std::string& name, int32_t score) {
    Context c = Acquire();
    const std::string value = std::to_string(score);
    // %b takes a pointer and a size_t length, so names go over as raw bytes and a "%" or blank in
    // them has no effect on the command. GT adds a new name and otherwise changes the score only
    // when the new one is higher.
    Reply reply(
        static_cast<redisReply*>(redisCommand(c.get(), "ZADD %b GT %s %b", key_.data(), key_.size(),
                                              value.c_str(), name.data(), name.size())));
    // No reply at all means the connection failed, with the reason in the context; an error reply
    // below means the server refused the command.
    if (!reply)
        throw StoreError("redis: " + ContextError(c.get()));
    if (reply->type == REDIS_REPLY_ERROR)
        throw StoreError("redis: " + std::string(reply->str, reply->len));
    Release(std::move(c));
}

std::vector<ScoreEntry> RedisStore::Top(int start, int count) {
    std::vector<ScoreEntry> entries;
    // Needed before the range is computed: start 0 and count 0 would give last = -1, which Redis
    // reads as the final element, and so return the whole set.
    if (count <= 0)
        return entries;
    Context c = Acquire();
    const std::string first = std::to_string(start);
    // ZRANGE includes both ends, so start 10 and count 5 ask for ranks 10 to 14. The sum is made
    // in long long because start + count can exceed an int.
    const std::string last = std::to_string(static_cast<long long>(start) + count - 1);
    // REV counts ranks from the highest score. Redis orders equal scores by name, here in
    // descending byte order, not by arrival.
    Reply reply(static_cast<redisReply*>(redisCommand(c.get(), "ZRANGE %b %s %s REV WITHSCORES",
                                                      key_.data(), key_.size(), first.c_str(),
                                                      last.c_str())));
    if (!reply)
        throw StoreError("redis: " + ContextError(c.get()));
    if (reply->type != REDIS_REPLY_ARRAY)
        throw StoreError("redis: unexpected answer to ZRANGE");
    // The reply is a flat array of name, score, name, score, so four elements make two entries. A
    // missing key gives an empty array and an empty list.
    for (size_t i = 0; i + 1 < reply->elements; i += 2) {
        const redisReply* member = reply->element[i];
        const redisReply* value = reply->element[i + 1];
        if (member->type != REDIS_REPLY_STRING || value->type != REDIS_REPLY_STRING)
            throw StoreError("redis: unexpected entry in ZRANGE");
        // Scores were written as whole 32-bit numbers, which a double holds exactly.
        double parsed = 0;
        std::from_chars(value->str, value->str + value->len, parsed);
        entries.push_back({std::string(member->str, member->len), static_cast<int32_t>(parsed)});
    }
    Release(std::move(c));
    return entries;
}

}  // namespace lb
