#pragma once
// UTF-8 checks for text that crosses the save stream: the reference platform only ever writes
// well-formed UTF-8, and turns what it cannot encode into U+FFFD.
#include <string>
#include <string_view>

namespace game {

bool IsValidUtf8(std::string_view text);

// Each maximal ill-formed subsequence becomes one U+FFFD (the Unicode recommended practice).
std::string SanitizeUtf8(std::string_view text);

}  // namespace game
