#pragma once
// Clip rects for UI drawing: scroll views limit what lies below them to their viewport.
#include <optional>

#include "engine/core/Math.h"

namespace eng {

class Painter;

// The overlap of two rects; nullopt when they do not overlap.
std::optional<Rect> Intersect(const Rect& a, const Rect& b);
// Limits the painter to `clip`, or lifts the limit for none.
void ClipPainter(Painter& painter, const std::optional<Rect>& clip);

}  // namespace eng
