/*
 * Compares recorded frames and plays them back. CommonStart() finds how far two lists agree,
 * Replay() draws a range of one, and ClipAfter() tells which clip a range starting mid-list needs,
 * since Replay() begins with whatever clip the painter has.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng {

namespace draw {

bool Strip::operator==(const Strip& o) const {
    auto samePoint = [](const StripPoint& a, const StripPoint& b) {
        return a.position == b.position && a.width == b.width && a.color == b.color;
    };
    // The four-iterator form also tells strips of different length apart.
    return SamePicture(sprite, o.sprite) && repeat == o.repeat &&
           std::equal(points.begin(), points.end(), o.points.begin(), o.points.end(), samePoint);
}

bool Text::operator==(const Text& o) const {
    // A style field that changes the drawing must be compared here, or CommonStart() counts
    // different texts as equal.
    return text == o.text && box == o.box && style.size == o.style.size &&
           style.color == o.style.color && style.align == o.style.align &&
           style.bold == o.style.bold && style.outline == o.style.outline;
}

}  // namespace draw

size_t CommonStart(const DrawList& a, const DrawList& b) {
    const size_t n = std::min(a.calls.size(), b.calls.size());
    size_t i = 0;
    while (i < n && a.calls[i] == b.calls[i])
        ++i;
    return i;
}

void Replay(Painter& painter, const DrawList& list, size_t from, size_t to) {
    // One overload per alternative: std::visit does not compile if a DrawCommand type lacks one.
    struct Call {
        Painter& p;
        void operator()(const draw::Clear& c) const { p.Clear(c.color); }
        void operator()(const draw::Fill& c) const { p.FillRect(c.rect, c.color); }
        void operator()(const draw::Clip& c) const { p.ClipTo(c.rect); }
        void operator()(const draw::Unclip&) const { p.Unclip(); }
        void operator()(const draw::Picture& c) const {
            p.DrawSprite(c.sprite, c.center, c.size, c.degrees, c.tint, c.flipX, c.flipY);
        }
        void operator()(const draw::Strip& c) const { p.DrawStrip(c.sprite, c.points, c.repeat); }
        void operator()(const draw::Text& c) const { p.DrawText(c.text, c.box, c.style); }
    };
    to = std::min(to, list.calls.size());
    for (size_t i = from; i < to; ++i)
        std::visit(Call{painter}, list.calls[i]);
}

std::optional<Rect> ClipAfter(const DrawList& list, size_t count) {
    // Clips do not nest, so the last Clip or Unclip before count decides. The test comes before
    // the decrement, so a count of 0 ends the loop without wrapping.
    for (size_t i = std::min(count, list.calls.size()); i-- > 0;) {
        if (const auto* clip = std::get_if<draw::Clip>(&list.calls[i]))
            return clip->rect;
        if (std::holds_alternative<draw::Unclip>(list.calls[i]))
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace eng
