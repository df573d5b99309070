#pragma once
// leaderboard-server [--listen ADDR:PORT] [--db FILE | --redis HOST:PORT]
//                    [--write-key KEY] [--read-key KEY] [--web-root DIR]
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LeaderboardRequest.h"

namespace lb {

struct HostPort {
    std::string host;
    int port = 0;
};

struct ServerOptions {
    HostPort listen{"127.0.0.1", 8765};  // loopback unless asked otherwise
    std::string db = "leaderboard.db";
    std::optional<HostPort> redis;
    Keys keys;
    std::string webRoot;  // empty: no files served
};

// "127.0.0.1:8765", "[::1]:8765", "localhost:0".
std::optional<HostPort> ParseHostPort(const std::string& text);
// On error writes one line to `err` and returns nothing.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::ostream& err);
void PrintServerUsage(std::ostream& out);

}  // namespace lb
