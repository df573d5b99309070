#pragma once
// Scores in one Redis sorted set, for a deployment where several service instances share one
// store. Updates only ever raise a score (ZADD GT), so concurrent instances cannot lower one. All
// requests of an instance go, pipelined, through one connection served by the store's own
// thread: Redis then reads and answers many commands per system call. A connection that fails
// answers its waiting requests with a StoreError and is opened again for the next request.
#include <memory>
#include <string>
#include <vector>

#include "ScoreStore.h"

namespace lb {

inline constexpr const char* kDefaultRedisKey = "quillmoor:leaderboard";

class RedisStore final : public ScoreStore {
  public:
    // Connects once to check the server (and that it knows ZADD GT); throws StoreError.
    RedisStore(std::string host, int port, std::string key = kDefaultRedisKey);
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    void Add(const std::string& name, int32_t score) override;
    std::vector<ScoreEntry> Top(int start, int count) override;
    void AddAsync(std::string name, int32_t score, AddDone done) override;
    void TopAsync(int start, int count, TopDone done) override;

  private:
    class Link;
    std::string key_;
    std::unique_ptr<Link> link_;
};

}  // namespace lb
