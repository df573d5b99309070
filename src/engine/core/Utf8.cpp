/*
 * Finds character boundaries purely by telling continuation bytes from the rest, without decoding
 * or validating the text.
 */
#include "engine/core/Utf8.h"

namespace eng {

namespace {
bool IsContinuation(char c) {
    // Continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while 0xC3 gives 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

size_t Utf8CharBytes(std::string_view text, size_t i) {
    // Starting at 1 guarantees progress for loops that step by this result.
    size_t n = 1;
    while (i + n < text.size() && IsContinuation(text[i + n]))
        ++n;
    return n;
}

size_t Utf8PrefixBytes(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t k = 0; k < count && i < text.size(); ++k)
        i += Utf8CharBytes(text, i);
    return i;
}

size_t Utf8LastCharStart(std::string_view text) {
    if (text.empty())
        return 0;
    size_t last = text.size() - 1;
    while (last > 0 && IsContinuation(text[last]))
        --last;
    return last;
}

}  // namespace eng
