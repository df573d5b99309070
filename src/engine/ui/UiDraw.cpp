/*
 * Cuts rects down to their overlap and hands a clip to the painter.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace eng {

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that only share an edge count as apart: spans 0..10 and 10..20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void ClipPainter(Painter& painter, const std::optional<Rect>& clip) {
    if (clip)
        painter.ClipTo(*clip);
    else
        painter.Unclip();
}

}  // namespace eng
