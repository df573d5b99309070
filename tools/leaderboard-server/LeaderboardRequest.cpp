/*
 * Turns a raw request target into either a ready answer or a checked add or list for a ScoreStore,
 * and turns stored entries back into text. ReadServiceRequest cuts the path at its slashes first
 * and decodes the pieces afterwards, checks the key and then the values, and leaves the store call
 * to its caller. HandleRequest is the blocking caller; an asynchronous one can combine
 * ReadServiceRequest with ListAnswer and StoredAnswer itself. The functions share no state.
 * MaskedTarget and EscapedForLog prepare client text for a log line.
 */
#include "LeaderboardRequest.h"

#include <charconv>
#include <limits>

namespace lb {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Empty pieces are kept, so there is one part more than there are slashes: "a//b" gives "a", ""
// and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t slash = path.find('/', begin);
        // Without a further slash the length is npos - begin, which substr cuts down to what is
        // left.
        parts.push_back(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos)
            return parts;
        begin = slash + 1;
    }
}

// At most nine characters keep the value below one billion, so it fits an int. A value above max
// is lowered, not refused: 5000 with a max of 1000 gives 1000.
std::optional<int> ParseCount(std::string_view text, int max) {
    int value = 0;
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be the end of the text, or "12x" would pass as 12. from_chars accepts a leading
    // "-", hence the test for a negative value.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return std::min(value, max);
}

// Takes as long whatever the first wrong byte, so timing tells nothing about a key.
bool SameKey(const std::optional<std::string>& given, const std::string& key) {
    if (!given || given->size() != key.size())
        return false;
    // Differing bits are gathered over the whole length instead of returning at the first
    // difference.
    unsigned char diff = 0;
    for (size_t i = 0; i < key.size(); ++i)
        diff |= static_cast<unsigned char>((*given)[i] ^ key[i]);
    return diff == 0;
}

Response Plain(int status, std::string body) {
    return {status, std::move(body) + "\n"};
}
}  // namespace

std::optional<std::string> DecodeSegment(std::string_view segment, bool plusIsBlank) {
    std::string out;
    out.reserve(segment.size());
    for (size_t i = 0; i < segment.size(); ++i) {
        const char c = segment[i];
        if (c == '%') {
            // Both hex digits must be there: in "a%4" the "%" is at 1, and 1 + 2 is not below the
            // size 3, so the whole segment is refused.
            if (i + 2 >= segment.size())
                return std::nullopt;
            const int hi = HexValue(segment[i + 1]), lo = HexValue(segment[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            // Skips the digits, so decoded text is not decoded again: "%2541" becomes "%41" and
            // stays that.
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<int32_t> ParseScore(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Ten digits are at most 9999999999, which fits int64_t, so from_chars cannot fail below. The
    // sign is applied in 64 bits before the range test, which lets -2147483648 through although
    // its positive counterpart is out of range.
    if (digits.empty() || digits.size() > 10 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool IsStorableName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes)
        return false;
    // Unsigned, since a signed char would make the bytes of UTF-8 letters negative and so less
    // than 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '|')
            return false;
    return true;
}

std::string PipeText(const std::vector<ScoreEntry>& entries) {
    std::string out;
    for (const ScoreEntry& e : entries) {
        for (char c : e.name)
            out += c == ' ' ? '+' : c;
        out += '|';
        out += std::to_string(e.score);
        out += '\n';
    }
    return out;
}

std::optional<std::string_view> OriginPath(std::string_view target) {
    if (!target.empty() && target.front() == '/')
        return target;
    const size_t scheme = target.find("://");
    if (scheme == std::string_view::npos || scheme == 0 ||
        target.substr(0, scheme).find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") !=
            std::string_view::npos)
        return std::nullopt;
    // "http://host" and "http://host?q" have an empty path, which stands for "/".
    const size_t path = target.find_first_of("/?#", scheme + 3);
    return target.substr(path == std::string_view::npos ? target.size() : path);
}

namespace {
// Looks in the raw and in the decoded text, so a key is found escaped or not. A broken escape
// leaves just the raw text to search.
bool HoldsKey(std::string_view part, const Keys& keys) {
    const std::optional<std::string> decoded = DecodeSegment(part, false);
    const std::string_view text = decoded ? std::string_view(*decoded) : part;
    // An empty key is skipped, as find would see it in any text and everything would be masked.
    for (const std::string* key : {&keys.write, &keys.read})
        if (!key->empty() && (text.find(*key) != std::string_view::npos ||
                              part.find(*key) != std::string_view::npos))
            return true;
    return false;
}

bool IsLbSegment(std::string_view segment) {
    const std::optional<std::string> decoded = DecodeSegment(segment, false);
    if (!decoded || decoded->size() != 2)
        return false;
    // Setting bit 0x20 turns an upper-case letter into its lower-case one, so "LB" and "%6Cb"
    // count as "lb" too.
    return ((*decoded)[0] | 0x20) == 'l' && ((*decoded)[1] | 0x20) == 'b';
}
}  // namespace

std::string EscapedForLog(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            safe += "\\x";
            safe += kHex[c >> 4];
            safe += kHex[c & 15];
        } else {
            safe += static_cast<char>(c);
        }
    }
    return safe;
}

std::string MaskedTarget(std::string_view target, const Keys& keys) {
    // What precedes the path (an absolute form's scheme and host) is kept, but for a key in it.
    const std::optional<std::string_view> path = OriginPath(target);
    const std::string_view before =
        path ? target.substr(0, target.size() - path->size()) : std::string_view();
    const std::string_view rest = path ? *path : target;
    std::string shown = HoldsKey(before, keys) ? "***" : std::string(before);
    // Splits at every "/" of the path and every "?", "&", "=" and "#" after it, masking parts.
    bool inQuery = false;
    bool afterLb = false;
    size_t index = 0;  // of the part in the path
    size_t begin = 0;
    // Goes one step past the end so that the last part, which no separator follows, is handled
    // like the others.
    for (size_t i = 0; i <= rest.size(); ++i) {
        const char c = i < rest.size() ? rest[i] : '\0';
        const bool separator = i == rest.size() || c == '/' || c == '?' || c == '#' ||
                               (inQuery && (c == '&' || c == '='));
        if (!separator)
            continue;
        const std::string_view part = rest.substr(begin, i - begin);
        // Taken before afterLb is updated for this part. In "/lb/KEY/add" the parts 0 to 3 are "",
        // "lb", "KEY" and "add": "lb" sets the flag, and the next part is masked whether or not it
        // is a valid key.
        const bool keySegment = !inQuery && afterLb;
        if (!inQuery) {
            // "/lb/KEY": the part after the leading empty one is "lb", the one after it the key.
            afterLb = index == 1 && IsLbSegment(part);
            ++index;
        }
        shown += (keySegment && !part.empty()) || HoldsKey(part, keys) ? "***" : std::string(part);
        if (i < rest.size())
            shown += c;
        if (c == '?' || c == '#')
            inQuery = true;
        begin = i + 1;
    }
    // Escaping comes after masking, since escapes inserted earlier could keep a key from being
    // recognised.
    return EscapedForLog(shown);
}

// Checks the shape of the path, then the key, then the values, so a wrong key gets 403 even with a
// bad score. The action is set before the key check, which lets the caller count a refused request
// under its kind.
ServiceRequest ReadServiceRequest(std::string_view target, const Keys& keys) {
    ServiceRequest request;
    // A raw "?" starts the query, which the service does not use; an escaped one is %3F.
    const std::string_view path = target.substr(0, target.find('?'));
    constexpr std::string_view kPrefix = "/lb/";
    if (path.substr(0, kPrefix.size()) != kPrefix) {
        request.answer = Plain(404, "not found");
        return request;
    }
    // Splitting comes before decoding: "KEY/add/a%2Fb/5" has four parts, and its name becomes
    // "a/b" only afterwards.
    const std::vector<std::string_view> parts = SplitPath(path.substr(kPrefix.size()));
    if (parts.size() != 4) {
        request.answer = Plain(404, "not found");
        return request;
    }
    // A "+" in a key stays a "+", unlike in a name. A broken escape gives no key, which SameKey
    // refuses.
    const std::optional<std::string> key = DecodeSegment(parts[0], false);
    const std::string_view action = parts[1];
    if (action == "add") {
        request.action = ServiceRequest::Action::Add;
        if (!SameKey(key, keys.write)) {
            request.answer = Plain(403, "wrong key");
            return request;
        }
        std::optional<std::string> name = DecodeSegment(parts[2], true);
        if (!name || !IsStorableName(*name)) {
            request.answer =
                Plain(400, "the name must be 1 to 64 bytes, without | or control characters");
            return request;
        }
        const std::optional<int32_t> score = ParseScore(parts[3]);
        if (!score) {
            request.answer = Plain(400, "the score must be a 32-bit whole number");
            return request;
        }
        request.name = std::move(*name);
        request.score = *score;
        return request;
    }
    if (action == "pipe") {
        request.action = ServiceRequest::Action::List;
        if (!SameKey(key, keys.read)) {
            request.answer = Plain(403, "wrong key");
            return request;
        }
        const std::optional<int> start = ParseCount(parts[2], std::numeric_limits<int>::max());
        // A count above the limit is lowered to it, so the client gets a shorter list and no
        // error.
        const std::optional<int> count = ParseCount(parts[3], kMaxListCount);
        if (!start || !count) {
            request.answer = Plain(400, "start and count must be whole numbers");
            return request;
        }
        request.start = *start;
        request.count = *count;
        return request;
    }
    request.answer = Plain(404, "not found");
    return request;
}

Response ListAnswer(const std::vector<ScoreEntry>& entries) {
    return {200, PipeText(entries)};
}

// Blocks until the store is done. What the store throws is not caught here and reaches the caller.
Response HandleRequest(std::string_view target, const Keys& keys, ScoreStore& store) {
    ServiceRequest request = ReadServiceRequest(target, keys);
    if (request.answer)
        return *request.answer;
    if (request.action == ServiceRequest::Action::Add) {
        store.Add(request.name, request.score);
        return StoredAnswer();
    }
    return ListAnswer(store.Top(request.start, request.count));
}

}  // namespace lb
