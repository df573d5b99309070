/*
 * Walks text one sequence at a time through a shared step whose sign carries the verdict: positive
 * is a length to accept, negative a length to reject. The validator stops at the first rejection,
 * while the sanitizer substitutes and goes on.
 */
#include "game/persistence/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace game {

namespace {

// Length of the well-formed sequence starting at text[i], or the length of its maximal ill-formed
// prefix negated (at least 1 byte).
int SequenceAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) -> int {
        return i + k < text.size() ? static_cast<uint8_t>(text[i + k]) : -1;
    };
    // Callers keep i inside the text; the -1 for a missing byte would pass as ASCII here.
    int lead = byte(0);
    if (lead < 0x80)
        return 1;
    int need = 0;
    int lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        // The narrowed ranges refuse overlong forms (E0, F0), surrogates (ED) and values above
        // U+10FFFF (F4).
        if (lead == 0xE0)
            lo = 0xA0;
        if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k <= need; ++k) {
        int b = byte(k);
        int l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        // The failing byte is not consumed: E2 82 41 gives -2, so the sanitizer writes one U+FFFD
        // and then reads 41 as "A".
        if (b < l || b > h)
            return -k;
    }
    return need + 1;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        int n = SequenceAt(text, i);
        if (n < 0)
            return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        int n = SequenceAt(text, i);
        if (n > 0) {
            out.append(text.substr(i, static_cast<std::size_t>(n)));
            i += static_cast<std::size_t>(n);
        } else {
            out.append("\xEF\xBF\xBD");
            i += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

}  // namespace game
