#pragma once
// Decimal text of floating-point numbers, and bit casts, the same on every standard library: some
// (a browser toolchain's among them) have neither the floating-point std::from_chars/to_chars nor
// std::bit_cast.
#include <string_view>

namespace eng {

// The whole of `text` as a number in std::from_chars' general format (an optional '-', digits
// with an optional point and exponent, or inf/nan; no blanks, no '+'); false for anything else or
// a value out of the type's range, leaving `out` as it was.
bool ParseNumber(std::string_view text, double& out);
bool ParseNumber(std::string_view text, float& out);

// The shortest decimal that reads back as `value` (std::to_chars' shortest form: of the shortest,
// the nearest), as the double nearest to it: 0.1f gives 0.1. Infinities and NaN stay themselves.
double ShortestDecimal(float value);

template <class To, class From>
constexpr To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

// What the functions above fall back to without the library's conversions; public so that the
// tests can hold them to the library's results where it has them.
namespace portable {
bool ParseNumber(std::string_view text, double& out);
bool ParseNumber(std::string_view text, float& out);
double ShortestDecimal(float value);
}  // namespace portable

}  // namespace eng
