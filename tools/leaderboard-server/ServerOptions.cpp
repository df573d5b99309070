#include "ServerOptions.h"

#include <charconv>

namespace lb {

void PrintServerUsage(std::ostream& out) {
    out << "usage: leaderboard-server [--listen ADDR:PORT] [--db FILE | --redis HOST:PORT]\n"
           "                          [--write-key KEY] [--read-key KEY] [--web-root DIR]\n";
}

std::optional<HostPort> ParseHostPort(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']')
            return std::nullopt;
        host = host.substr(1, host.size() - 2);
    }
    const std::string port = text.substr(colon + 1);
    int value = -1;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 0 ||
        value > 65535)
        return std::nullopt;
    return HostPort{host, value};
}

namespace {
// A key travels as one URL path segment, unchanged.
bool IsKey(const std::string& key) {
    return !key.empty() && key.find_first_not_of(
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789-_.~") == std::string::npos;
}
}  // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::ostream& err) {
    ServerOptions o;
    bool dbGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            err << "leaderboard-server: "
                << (a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown option " + a) << "\n";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--listen" || a == "--redis") {
            auto hp = ParseHostPort(v);
            if (!hp || (a == "--redis" && hp->port == 0)) {
                err << "leaderboard-server: " << a << " needs HOST:PORT, not " << v << "\n";
                return std::nullopt;
            }
            (a == "--listen" ? o.listen : o.redis.emplace()) = *hp;
        } else if (a == "--web-root") {
            o.webRoot = v;
        } else if (a == "--db") {
            o.db = v;
            dbGiven = true;
        } else if (a == "--write-key" || a == "--read-key") {
            if (!IsKey(v)) {
                err << "leaderboard-server: " << a << " needs letters, digits and -_.~ only\n";
                return std::nullopt;
            }
            (a == "--write-key" ? o.keys.write : o.keys.read) = v;
        } else {
            err << "leaderboard-server: unknown option " << a << "\n";
            return std::nullopt;
        }
    }
    if (dbGiven && o.redis) {
        err << "leaderboard-server: --db and --redis exclude each other\n";
        return std::nullopt;
    }
    if (o.keys.write == o.keys.read) {
        err << "leaderboard-server: the write and read keys must differ\n";
        return std::nullopt;
    }
    return o;
}

}  // namespace lb
