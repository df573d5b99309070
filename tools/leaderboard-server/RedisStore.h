#pragma once
// Scores in one Redis sorted set, for a deployment where several service instances share one
// store. Updates only ever raise a score (ZADD GT), so concurrent instances cannot lower one.
// Each event loop of the server has its connection of its own (ForLoop), on which the requests of
// its clients go pipelined, written together when they come together; calls from elsewhere go
// through the store's own connection and thread. A connection that fails answers its waiting
// requests with a StoreError and is opened again for the next request.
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
    std::unique_ptr<ScoreStore> ForLoop(boost::asio::io_context& loop) override;

  private:
    struct Shared;
    std::string host_;
    int port_;
    std::string key_;
    std::unique_ptr<Shared> shared_;
};

}  // namespace lb
