#pragma once
// Parsing JSON text that a person may have written: every fault, a syntax error or a number no
// double can hold, comes back as a value instead of an exception, with where it is.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct JsonFault {
    std::size_t line = 0;    // 1-based; 0 when the parser gives no position
    std::size_t column = 0;  // 1-based
    std::string entry;       // the keys down to the faulty value, joined by '.'; empty at the top
    std::string what;        // "malformed JSON", or the number that does not fit

    // One line: "SOURCE:LINE:COLUMN: WHAT" or "SOURCE: entry "KEY": WHAT".
    std::string Describe(const std::string& source) const;
};

// Parses `text` into `out`; on a fault `out` is left null.
std::optional<JsonFault> ParseJsonText(std::string_view text, nlohmann::json& out);

// `text`, a JSON object, with the values of some of its entries changed and nothing else: every
// other byte (spacing, order, other entries as written) stays. An entry the object holds gets the
// new value where it stands (each copy, where a key is written twice); one it does not hold is
// added after its last entry, spaced as that entry is. Nothing when `text` is not a JSON object.
std::optional<std::string> SetJsonEntries(
    std::string_view text, const std::vector<std::pair<std::string, nlohmann::json>>& entries);

}  // namespace eng
