/*
 * Chooses which rect the focus moves to for a pressed direction. Each candidate's centre is
 * measured along and across that direction, those off course are dropped, and the lowest score
 * wins.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

Vec2 Centre(const Rect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The gap between two spans on one axis; 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) {
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

std::optional<size_t> NearestInDirection(const Rect& from, std::span<const Rect> candidates,
                                         NavDirection direction) {
    const bool horizontal = direction == NavDirection::Left || direction == NavDirection::Right;
    const float sign = direction == NavDirection::Right || direction == NavDirection::Up ? 1 : -1;
    const Vec2 start = Centre(from);
    std::optional<size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Rect& c = candidates[i];
        const Vec2 offset = Centre(c) - start;
        const float along = (horizontal ? offset.x : offset.y) * sign;
        const float across = std::fabs(horizontal ? offset.y : offset.x);
        // Lining up (overlapping spans across the direction) counts for more than being close.
        const float acrossGap = horizontal ? Gap(from.y, from.y + from.h, c.y, c.y + c.h)
                                           : Gap(from.x, from.x + from.w, c.x, c.x + c.w);
        // The half-pixel floor drops the focused element itself, whose distance is 0. Out of line,
        // a candidate must lie within 45 degrees.
        if (along <= 0.5f || (acrossGap > 0 && across > along))
            continue;
        // In line at 300 along and 0 across scores 300; at 200 along and 150 across with a gap of
        // 50 it is 200 + 100 + 75 = 375, so the farther one wins.
        const float score = along + 2 * acrossGap + 0.5f * across;
        // On a tie the earlier index stays.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace eng
