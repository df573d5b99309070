#pragma once
// The texts of the score, gem and ammo labels. Whole numbers are plain decimal digits with a
// leading "-" for negatives and no group separators.
#include <string>

namespace game {

// "{0:0}m": the distance rounded to a whole number, halves away from zero.
std::string FormatDistance(float metres);
// "Best:{0}"
std::string FormatBest(int score);
// "x{0}"
std::string FormatGems(int gems);
// "{0}/10"
std::string FormatAmmo(int arrows);
// "({0}m)" with the metres in general form: no decimal point for a whole number, no trailing
// zeros.
std::string FormatWingDistance(float metres);
// "Distance {distance} · Gems {gems}", and " · NEW BEST!" when the run raised the best.
std::string FormatResults(float metres, int gems, bool newBest);
// "{m}:{ss}" of the seconds rounded up: a countdown with a fraction of a second left reads 0:01.
std::string FormatCountdown(double seconds);

}  // namespace game
