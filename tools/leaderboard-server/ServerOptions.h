#pragma once
// leaderboard-server [--listen ADDR:PORT] [--db FILE | --redis HOST:PORT [--redis-key NAME]]
//                    [--write-key KEY] [--read-key KEY] [--web-root DIR] [--threads N]
//                    [--header-timeout S] [--idle-timeout S] [--max-connections N]
//                    [--cors-origin ORIGIN]... [--trusted-proxy ADDR]... [--metrics on|off]
//                    [--store-poll US]
// The keys may also come from the environment (LEADERBOARD_WRITE_KEY, LEADERBOARD_READ_KEY),
// where other users of the machine cannot read them; the command line wins.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LeaderboardServer.h"
#include "RedisStore.h"

namespace lb {

struct HostPort {
    std::string host;
    int port = 0;
};

struct ServerOptions {
    HostPort listen{"127.0.0.1", 8765};  // loopback unless asked otherwise
    std::string db = "leaderboard.db";
    std::optional<HostPort> redis;
    std::string redisKey = kDefaultRedisKey;
    std::string webRoot;  // empty: no files served
    ServiceSettings service;
};

// "127.0.0.1:8765", "[::1]:8765", "localhost:0".
std::optional<HostPort> ParseHostPort(const std::string& text);
// On error writes one line to `err` and returns nothing. `environment` looks a variable up
// (nothing when it is not set).
std::optional<ServerOptions> ParseServerOptions(
    const std::vector<std::string>& args, std::ostream& err,
    const std::function<std::optional<std::string>(const char*)>& environment = {});
void PrintServerUsage(std::ostream& out);

}  // namespace lb
