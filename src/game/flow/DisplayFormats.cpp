#include "game/flow/DisplayFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string FormatDistance(float metres) {
    // std::llround sends halves away from zero, as the label's format does.
    return std::to_string(std::llround(static_cast<double>(metres))) + "m";
}

// The prefixed labels are built front to back. `"x" + std::to_string(n)` inserts the prefix at
// the front of the number's temporary, and g++ 12 at -O3 takes that in-place shift for an
// overlapping copy (-Wrestrict).
std::string FormatBest(int score) {
    std::string text = "Best:";
    text += std::to_string(score);
    return text;
}

std::string FormatGems(int gems) {
    std::string text = "x";
    text += std::to_string(gems);
    return text;
}

std::string FormatAmmo(int arrows) {
    return std::to_string(arrows) + "/10";
}

std::string FormatWingDistance(float metres) {
    // Seven significant digits are all a float holds.
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(metres));
    std::string text = "(";
    text += number;
    text += "m)";
    return text;
}

std::string FormatResults(float metres, int gems, bool newBest) {
    std::string text = "Distance ";
    text += FormatDistance(metres);
    text += " \u00b7 Gems ";
    text += std::to_string(gems);
    if (newBest)
        text += " \u00b7 NEW BEST!";
    return text;
}

std::string FormatCountdown(double seconds) {
    const long long whole = std::max(0LL, static_cast<long long>(std::ceil(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace game
