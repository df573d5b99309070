#pragma once
// Stepping through UTF-8 text by characters (code points). The text is taken as it comes: a
// stray continuation byte counts with the character before it.
#include <cstddef>
#include <string_view>

namespace eng {

// Characters in the text.
size_t Utf8Length(std::string_view text);
// Bytes of the character that starts at byte `i`.
size_t Utf8CharBytes(std::string_view text, size_t i);
// Bytes taken by the first `count` characters (all of the text if it has fewer).
size_t Utf8PrefixBytes(std::string_view text, size_t count);
// Where the last character starts; 0 for an empty text.
size_t Utf8LastCharStart(std::string_view text);

}  // namespace eng
