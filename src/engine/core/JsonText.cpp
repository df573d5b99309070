#include "engine/core/JsonText.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

// Line and column of the byte before `offset`, where the parser stopped.
void Locate(std::string_view text, std::size_t offset, JsonFault& fault) {
    fault.line = 1;
    fault.column = 1;
    const std::size_t stop = std::min(offset > 0 ? offset - 1 : 0, text.size());
    for (std::size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++fault.line;
            fault.column = 1;
        } else {
            ++fault.column;
        }
    }
}

// The library's message without its "[json.exception...] " prefix.
std::string Message(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    if (auto end = text.find("] "); end != std::string_view::npos)
        text.remove_prefix(end + 2);
    return std::string(text);
}

}  // namespace

std::string JsonFault::Describe(const std::string& source) const {
    std::string out = source;
    if (line > 0)
        out += ":" + std::to_string(line) + ":" + std::to_string(column);
    out += ": ";
    if (!entry.empty())
        out += "entry \"" + entry + "\": ";
    return out + what;
}

std::optional<JsonFault> ParseJsonText(std::string_view text, nlohmann::json& out) {
    // The keys from the top down to the value being read, so that a value the parser refuses
    // can be named by its entry.
    std::vector<std::string> keys;
    auto track = [&keys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key) {
            keys.resize(static_cast<std::size_t>(std::max(depth - 1, 0)));
            keys.push_back(parsed.get<std::string>());
        }
        return true;
    };
    out = nullptr;
    JsonFault fault;
    try {
        out = nlohmann::json::parse(text, track);
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        Locate(text, e.byte, fault);
        fault.what = "malformed JSON";
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double: the parser gives no position, but the entry is known.
        for (const std::string& key : keys)
            fault.entry += (fault.entry.empty() ? "" : ".") + key;
        fault.what = Message(e);
    }
    out = nullptr;
    return fault;
}

}  // namespace eng
