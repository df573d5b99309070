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

// The spans of a JSON object's own entries, found by a scan of text already known to be valid.
struct EntrySpan {
    std::string key;
    std::size_t keyBegin = 0;    // the key's opening quote
    std::size_t valueBegin = 0;  // the value's first byte
    std::size_t valueEnd = 0;    // one past its last
};

class ObjectScan {
  public:
    explicit ObjectScan(std::string_view text) : text_(text) {}

    // False when the text is not an object.
    bool Run(std::vector<EntrySpan>& entries, std::size_t& close) {
        SkipBlank();
        if (!Take('{'))
            return false;
        for (;;) {
            SkipBlank();
            if (Take('}')) {
                close = at_ - 1;
                return true;
            }
            EntrySpan entry;
            entry.keyBegin = at_;
            SkipString();
            entry.key = nlohmann::json::parse(text_.substr(entry.keyBegin, at_ - entry.keyBegin))
                            .get<std::string>();
            SkipBlank();
            Take(':');
            SkipBlank();
            entry.valueBegin = at_;
            SkipValue();
            entry.valueEnd = at_;
            entries.push_back(std::move(entry));
            SkipBlank();
            Take(',');
        }
    }

  private:
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void SkipBlank() {
        // A byte order mark may open the text; the parser takes it too.
        if (at_ == 0 && text_.starts_with("\xEF\xBB\xBF"))
            at_ = 3;
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    void SkipString() {
        ++at_;  // the opening quote
        while (at_ < text_.size() && text_[at_] != '"')
            at_ += text_[at_] == '\\' ? 2 : 1;
        ++at_;
    }
    void SkipValue() {
        if (text_[at_] == '"') {
            SkipString();
            return;
        }
        if (text_[at_] != '{' && text_[at_] != '[') {
            // A number, true, false or null runs on to the next delimiter.
            while (at_ < text_.size() &&
                   std::string_view(" \t\n\r,}]").find(text_[at_]) == std::string_view::npos)
                ++at_;
            return;
        }
        int depth = 0;
        do {
            const char c = text_[at_];
            if (c == '"') {
                SkipString();
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']')
                --depth;
            ++at_;
        } while (depth > 0 && at_ < text_.size());
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::string> SetJsonEntries(
    std::string_view text, const std::vector<std::pair<std::string, nlohmann::json>>& entries) {
    nlohmann::json parsed;
    if (ParseJsonText(text, parsed) || !parsed.is_object())
        return std::nullopt;
    std::vector<EntrySpan> spans;
    std::size_t close = 0;
    if (!ObjectScan(text).Run(spans, close))
        return std::nullopt;

    // Replacements from the back, so that the spans before each stay where they are.
    struct Edit {
        std::size_t begin, end;
        std::string with;
    };
    std::vector<Edit> edits;
    std::string added;
    // New entries go after the last one, with the spacing that came before it ("\n  " in a file
    // laid out one entry a line, " " on one line).
    std::string spacing = "\n  ";
    if (!spans.empty()) {
        const std::size_t keyAt = spans.back().keyBegin;
        std::size_t from = keyAt;
        while (from > 0 && text[from - 1] != ',' && text[from - 1] != '{')
            --from;
        spacing = std::string(text.substr(from, keyAt - from));
        if (spacing.empty())
            spacing = " ";
    }
    for (const auto& [key, value] : entries) {
        bool found = false;
        for (const EntrySpan& span : spans)
            if (span.key == key) {
                edits.push_back({span.valueBegin, span.valueEnd, value.dump()});
                found = true;
            }
        if (found)
            continue;
        if (!spans.empty() || !added.empty())
            added += ",";
        added += spacing + nlohmann::json(key).dump() + ": " + value.dump();
    }
    if (!added.empty()) {
        if (spans.empty())
            edits.push_back({close, close, added + "\n"});
        else
            edits.push_back({spans.back().valueEnd, spans.back().valueEnd, added});
    }
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    std::string out(text);
    for (const Edit& e : edits)
        out.replace(e.begin, e.end - e.begin, e.with);
    return out;
}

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
