#pragma once
// Scores in one Redis sorted set, for a deployment where several service instances share one
// store. Updates only ever raise a score (ZADD GT), so concurrent instances cannot lower one.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ScoreStore.h"

struct redisContext;

namespace lb {

class RedisStore final : public ScoreStore {
  public:
    // Connects once to check the server (and that it knows ZADD GT); throws StoreError.
    RedisStore(std::string host, int port, std::string key = "quillmoor:leaderboard");
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    void Add(const std::string& name, int32_t score) override;
    std::vector<ScoreEntry> Top(int start, int count) override;

  private:
    struct ContextDeleter {
        void operator()(redisContext* c) const;
    };
    using Context = std::unique_ptr<redisContext, ContextDeleter>;

    // A connection is used by one request thread at a time; idle ones wait in the pool.
    Context Acquire();
    void Release(Context context);
    Context Connect() const;

    std::string host_;
    int port_;
    std::string key_;
    std::mutex mutex_;
    std::vector<Context> idle_;
};

}  // namespace lb
