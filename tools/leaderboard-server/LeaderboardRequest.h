#pragma once
// The service's two requests, independent of the HTTP server that carries them:
//   GET /lb/<write key>/add/<name>/<score>   keeps the best score per name
//   GET /lb/<read key>/pipe/<start>/<count>  the entries from rank start on, best first, one line
//                                            each: name with "+" for blanks, "|", score
// Each segment of the raw request target is %-decoded on its own, so an escaped "/", "?", "#",
// "%" or ".." in a name stays part of that name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScoreStore.h"

namespace lb {

struct Keys {
    std::string write = "Qw7tRzLm2kVb_Hn9cXpA4sJd-Ge8fUy3NoKi6WqMhTzE";
    std::string read = "a3f19c0e7b2d48e65c1f0a97";
};

struct Response {
    int status = 200;
    std::string body;
};

inline constexpr size_t kMaxNameBytes = 64;
inline constexpr int kMaxListCount = 1000;

// "%41+b" -> "A b" when plusIsBlank; nothing for a broken escape.
std::optional<std::string> DecodeSegment(std::string_view segment, bool plusIsBlank);
// A decimal 32-bit signed number with an optional leading "-", nothing else.
std::optional<int32_t> ParseScore(std::string_view text);
// Whether a decoded name can be stored and listed: 1 to 64 bytes, no "|" and no control
// character, which would break the line-and-bar list format.
bool IsStorableName(std::string_view name);
// The list format of the entries.
std::string PipeText(const std::vector<ScoreEntry>& entries);
// The path and query of a request target in origin form ("/lb/...") or absolute form
// ("http://host/lb/...", whose path may be empty); nothing for the asterisk and authority forms.
std::optional<std::string_view> OriginPath(std::string_view target);
// The target as it may be logged, whatever its form: the segment after "lb/" as "***", and so
// any segment or query part that holds one of the keys, even %-encoded; bytes that could forge
// log lines escaped.
std::string MaskedTarget(std::string_view target, const Keys& keys);

// A value as it may be logged: control bytes and "\" escaped as \xHH, so that nothing a client
// sends can end a log line or forge one.
std::string EscapedForLog(std::string_view text);

// One service request, read but not carried out yet.
struct ServiceRequest {
    enum class Action { Add, List, Unknown };
    Action action = Action::Unknown;
    std::optional<Response> answer;  // set when the request is answered without the store
    std::string name;
    int32_t score = 0;
    int start = 0;
    int count = 0;
};
// Reads a GET of the service's path (in origin form).
ServiceRequest ReadServiceRequest(std::string_view path, const Keys& keys);
// The answer to a list the store gave.
Response ListAnswer(const std::vector<ScoreEntry>& entries);
inline Response StoredAnswer() {
    return {200, "OK\n"};
}

// Answers one GET request for a raw target (path and optional query) with the store, waiting
// for it.
Response HandleRequest(std::string_view target, const Keys& keys, ScoreStore& store);

}  // namespace lb
