#include "game/flow/DisplayFormats.h"

#include <cmath>

namespace game {

std::string FormatDistance(float metres) {
    // std::llround sends halves away from zero, as the label's format does.
    return std::to_string(std::llround(static_cast<double>(metres))) + "m";
}

std::string FormatBest(int score) {
    return "Best:" + std::to_string(score);
}

std::string FormatGems(int gems) {
    return "x" + std::to_string(gems);
}

std::string FormatAmmo(int arrows) {
    return std::to_string(arrows) + "/10";
}

}  // namespace game
