/*
 * Turns the command line, then the environment, into one ServerOptions value, or writes a single
 * line saying why it cannot. ParseServerOptions walks the arguments in pairs of option and value,
 * hands each value to a small checker for its kind and stores it only once it has passed. The
 * environment comes after the loop and fills just the keys the command line left out. Rules that
 * span several options come last, so the order in which options are given does not matter to them.
 */
#include "ServerOptions.h"

#include <boost/asio/ip/address.hpp>

#include <charconv>
#include <cmath>

namespace lb {

void PrintServerUsage(std::ostream& out) {
    out << "usage: leaderboard-server [--listen ADDR:PORT] [--db FILE | --redis HOST:PORT "
           "[--redis-key NAME]]\n"
           "                          [--write-key KEY] [--read-key KEY] [--web-root DIR]\n"
           "                          [--threads N] [--header-timeout S] [--idle-timeout S]\n"
           "                          [--max-connections N] [--cors-origin ORIGIN]...\n"
           "                          [--trusted-proxy ADDR]... [--metrics on|off]\n"
           "                          [--store-poll US]\n"
           "The keys may also come from LEADERBOARD_WRITE_KEY and LEADERBOARD_READ_KEY.\n";
}

// Splits at the last colon, so the colons inside a bracketed IPv6 host stay with the host. The
// brackets are dropped from the result: "[::1]:8765" gives host "::1" and port 8765. Port 0 is
// accepted here, and a caller that cannot use it has to refuse it.
std::optional<HostPort> ParseHostPort(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        // The shortest bracketed host that passes has one character between the brackets, so "[]"
        // is refused.
        if (host.size() < 3 || host.back() != ']')
            return std::nullopt;
        host = host.substr(1, host.size() - 2);
    }
    const std::string port = text.substr(colon + 1);
    int value = -1;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so "80x"
    // is caught only by comparing `end` with the end of the text. A minus sign does parse, which
    // is why negative values are tested too.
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

// Both bounds are inclusive and the whole text must be the number: "4.5" and "1e3" stop early at
// "." and "e" and give nothing. A number too large for long long comes back as an error code, so
// it cannot wrap round into the range.
std::optional<long long> WholeNumber(const std::string& text, long long min, long long max) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

// Seconds, with a fraction if need be: "10", "0.5".
std::optional<std::chrono::milliseconds> Seconds(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "nan", and comparisons with NaN are false, so the range test alone
    // would let it through; isfinite stops it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < 0.05 || value > 86400)
        return std::nullopt;
    // Rounds to the nearest millisecond, halves upwards: "0.0625" is 62.5 ms and becomes 63. The
    // lower bound of 0.05 keeps the result at 50 ms or more, so a timeout is never rounded to
    // zero.
    return std::chrono::milliseconds(std::llround(value * 1000));
}

// "*", or scheme://host[:port] as a browser sends it in Origin: no path, no trailing "/".
bool IsOrigin(const std::string& origin) {
    if (origin == "*")
        return true;
    const size_t scheme = origin.find("://");
    if (scheme == std::string::npos || scheme == 0 || origin.size() == scheme + 3)
        return false;
    return origin.find_first_of("/?# \t\r\n", scheme + 3) == std::string::npos;
}

// A name for the sorted set: printable, without blanks.
bool IsRedisKey(const std::string& name) {
    // Accepts 1 to 256 bytes from 0x21 to 0x7e, so letters outside ASCII are refused along with
    // blanks and control characters.
    if (name.empty() || name.size() > 256)
        return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c >= 0x7f)
            return false;
    return true;
}
}  // namespace

std::optional<ServerOptions> ParseServerOptions(
    const std::vector<std::string>& args, std::ostream& err,
    const std::function<std::optional<std::string>(const char*)>& environment) {
    ServerOptions o;
    Keys& keys = o.service.keys;
    // These flags record what was asked for, which the values alone cannot tell: `db` and
    // `redisKey` have defaults, and a key from the command line has to be told from one still to
    // be looked up.
    bool dbGiven = false;
    bool redisKeyGiven = false;
    bool writeKeyGiven = false;
    bool readKeyGiven = false;
    // Returns nullopt itself, so `return fail(...)` both reports the reason and ends the parse
    // with an empty result.
    const auto fail = [&err](const std::string& why) {
        err << "leaderboard-server: " << why << "\n";
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option takes a value, so an argument with nothing after it is an error whatever its
        // name. A last "--db" gives "--db needs a value", a last "foo" gives "unknown option foo".
        if (i + 1 >= args.size())
            return fail(a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown option " + a);
        // Moves `i` on to the value, and the loop's own increment then steps to the next option. A
        // repeated option overwrites the earlier one, except for the origins and proxies, which
        // add up.
        const std::string& v = args[++i];
        if (a == "--listen" || a == "--redis") {
            auto hp = ParseHostPort(v);
            // Port 0 is fine for listening, where the system picks a free port, but nothing can be
            // reached at it, so --redis refuses it. The assignment below evaluates only the branch
            // it chooses, so --listen does not create a Redis setting.
            if (!hp || (a == "--redis" && hp->port == 0))
                return fail(a + " needs HOST:PORT, not " + v);
            (a == "--listen" ? o.listen : o.redis.emplace()) = *hp;
        } else if (a == "--web-root") {
            o.webRoot = v;
        } else if (a == "--db") {
            o.db = v;
            dbGiven = true;
        } else if (a == "--redis-key") {
            if (!IsRedisKey(v))
                return fail("--redis-key needs a printable name without blanks");
            o.redisKey = v;
            redisKeyGiven = true;
        } else if (a == "--write-key" || a == "--read-key") {
            if (!IsKey(v))
                return fail(a + " needs letters, digits and -_.~ only");
            (a == "--write-key" ? keys.write : keys.read) = v;
            (a == "--write-key" ? writeKeyGiven : readKeyGiven) = true;
        } else if (a == "--threads") {
            const auto n = WholeNumber(v, 1, 1024);
            if (!n)
                return fail("--threads needs a number from 1 to 1024");
            o.service.threads = static_cast<int>(*n);
        } else if (a == "--store-poll") {
            const auto n = WholeNumber(v, 0, 100'000);
            if (!n)
                return fail("--store-poll needs microseconds from 0 to 100000");
            o.service.storePoll = std::chrono::microseconds(*n);
        } else if (a == "--max-connections") {
            const auto n = WholeNumber(v, 1, 1'000'000);
            if (!n)
                return fail("--max-connections needs a number from 1 to 1000000");
            o.service.maxConnections = static_cast<size_t>(*n);
        } else if (a == "--header-timeout" || a == "--idle-timeout") {
            const auto s = Seconds(v);
            if (!s)
                return fail(a + " needs seconds from 0.05 to 86400");
            (a == "--header-timeout" ? o.service.headerTimeout : o.service.idleTimeout) = *s;
        } else if (a == "--cors-origin") {
            if (!IsOrigin(v))
                return fail("--cors-origin needs * or scheme://host[:port], not " + v);
            o.service.corsOrigins.push_back(v);
        } else if (a == "--trusted-proxy") {
            // The overload with an error code reports bad text without throwing. Storing
            // to_string() instead of the argument gives one spelling per address, so an IPv6
            // address with its zeros written out is kept in its short form.
            boost::system::error_code ec;
            const auto address = boost::asio::ip::make_address(v, ec);
            if (ec)
                return fail("--trusted-proxy needs an IP address, not " + v);
            o.service.trustedProxies.push_back(address.to_string());
        } else if (a == "--metrics") {
            if (v != "on" && v != "off")
                return fail("--metrics needs on or off");
            o.service.metrics = v == "on";
        } else {
            return fail("unknown option " + a);
        }
    }
    // An empty std::function throws when called, so without a lookup the environment is skipped.
    if (environment) {
        for (auto [name, given, key] :
             {std::tuple{"LEADERBOARD_WRITE_KEY", writeKeyGiven, &keys.write},
              std::tuple{"LEADERBOARD_READ_KEY", readKeyGiven, &keys.read}}) {
            const std::optional<std::string> value = environment(name);
            // A variable is ignored, even a malformed one, when its key came from the command
            // line. One that is set but empty is not the same as unset: it reaches IsKey and
            // fails.
            if (given || !value)
                continue;
            if (!IsKey(*value))
                return fail(std::string(name) + " needs letters, digits and -_.~ only");
            *key = *value;
        }
    }
    // Tests the flag, not `o.db`, which holds a file name even when --db was not given.
    if (dbGiven && o.redis)
        return fail("--db and --redis exclude each other");
    if (redisKeyGiven && !o.redis)
        return fail("--redis-key needs --redis");
    // Runs after both sources are merged, so a key from the command line that equals the other one
    // from the environment is caught as well.
    if (keys.write == keys.read)
        return fail("the write and read keys must differ");
    return o;
}

}  // namespace lb
