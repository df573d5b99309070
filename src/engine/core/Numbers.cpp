#include "engine/core/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

namespace portable {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` is in from_chars' general format, which strtod also reads but strtod reads more
// (blanks, '+', hexadecimal).
bool GeneralFormat(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::string_view rest = text.substr(i);
    for (std::string_view word : {"inf", "infinity", "nan"}) {
        if (rest.size() == word.size() &&
            std::equal(rest.begin(), rest.end(), word.begin(),
                       [](char a, char b) { return (a | 0x20) == b; }))
            return true;
    }
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponent = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == text.size();
}

template <class T, class Read>
bool Parse(std::string_view text, T& out, Read read) {
    if (!GeneralFormat(text))
        return false;
    const std::string copy(text);  // strtod needs the terminating zero
    errno = 0;
    char* end = nullptr;
    const T value = read(copy.c_str(), &end);
    // ERANGE also flags an underflow to a denormal or zero, which from_chars takes when the
    // result is not zero: only an overflow, or a non-zero text read as zero, is out of range.
    if (end != copy.c_str() + copy.size())
        return false;
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return false;
    out = value;
    return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& out) {
    return Parse(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool ParseNumber(std::string_view text, float& out) {
    return Parse(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

double ShortestDecimal(float value) {
    if (!std::isfinite(value) || value == 0)
        return static_cast<double>(value);
    const double exact = static_cast<double>(value);
    char buffer[48];
    // The fewest significant digits that read back; of those, the nearest (an exact tie goes to
    // the even one), which is the correctly rounded one or a neighbour in the last digit.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, exact);
        const std::string_view rounded = buffer;
        const size_t e = rounded.find('e');
        const int lead = std::atoi(buffer + e + 1);  // the first digit's power of ten
        const int exponent = lead - (digits - 1);
        std::string mantissa(rounded.substr(0, e));
        mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
        const long long middle = std::stoll(mantissa);  // signed, digits long
        const double step = std::pow(10.0, exponent);
        bool found = false;
        double best = 0;
        for (long long m : {middle - 1, middle, middle + 1}) {
            if (m == 0)
                continue;
            std::snprintf(buffer, sizeof buffer, "%llde%d", m, exponent);
            if (std::strtof(buffer, nullptr) != value)
                continue;
            const double candidate = std::strtod(buffer, nullptr);
            const double gap = std::fabs(candidate - exact) - std::fabs(best - exact);
            const bool tie = found && std::fabs(gap) < step * 1e-6;
            if (!found || (tie ? m % 2 == 0 : gap < 0)) {
                best = candidate;
                found = true;
            }
        }
        if (!found)
            continue;
        // to_chars writes plain digits where they are no longer than the exponent form, and
        // plain digits of a whole number are all of its digits: the float's exact value.
        const int sign = value < 0 ? 1 : 0;
        const int absExponent = std::abs(lead);
        const int scientific =
            sign + digits + (digits > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
        int plain = sign + 2 + (-lead - 1) + digits;  // 0.000ddd
        if (lead >= 0)
            plain = sign + lead + 1 + (exponent < 0 ? 1 - exponent : 0);  // ddd or dd.d
        if (plain <= scientific && exponent > 0)
            return exact;
        return best;
    }
    return exact;
}

}  // namespace portable

}  // namespace eng

#if defined(__cpp_lib_to_chars)

namespace eng {

namespace {
template <class T>
bool ParseWithLibrary(std::string_view text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || last != end)
        return false;
    out = value;
    return true;
}
}  // namespace

bool ParseNumber(std::string_view text, double& out) {
    return ParseWithLibrary(text, out);
}

bool ParseNumber(std::string_view text, float& out) {
    return ParseWithLibrary(text, out);
}

double ShortestDecimal(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc())
        return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace eng

#else

namespace eng {

bool ParseNumber(std::string_view text, double& out) {
    return portable::ParseNumber(text, out);
}

bool ParseNumber(std::string_view text, float& out) {
    return portable::ParseNumber(text, out);
}

double ShortestDecimal(float value) {
    return portable::ShortestDecimal(value);
}

}  // namespace eng

#endif
