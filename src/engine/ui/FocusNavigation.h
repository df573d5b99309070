#pragma once
// Where a pressed direction takes the focus: the nearest element that lies that way, either in
// line with the focused one (their spans across the direction overlap) or within 45 degrees of the
// direction (between centres), preferring one in line over one that is merely close.
#include <optional>
#include <span>

#include "engine/core/Math.h"

namespace eng {

enum class NavDirection { Up, Down, Left, Right };

// Index into `candidates` (screen rects, y up) of where the focus goes from `from`; nullopt when
// nothing lies that way (the focused element itself, in the list or not, never does).
std::optional<size_t> NearestInDirection(const Rect& from, std::span<const Rect> candidates,
                                         NavDirection direction);

}  // namespace eng
