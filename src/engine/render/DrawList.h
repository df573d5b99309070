#pragma once
// A frame's drawing as a list of the Painter's calls, recorded instead of drawn (Painter::Record):
// the lists of two frames compare call by call, and a list replays onto a Painter exactly as the
// calls would have drawn. Sprites hold their textures, so a texture a list names stays alive (and
// keeps its identity) as long as the list.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Painter.h"

namespace eng {

namespace draw {

// Two sprites draw alike when they cut the same region from the same texture.
inline bool SamePicture(const Sprite& a, const Sprite& b) {
    return a.texture == b.texture && a.region == b.region;
}

struct Clear {
    Color color;
    bool operator==(const Clear&) const = default;
};
struct Fill {
    Rect rect;
    Color color;
    bool operator==(const Fill&) const = default;
};
struct Clip {
    Rect rect;
    bool operator==(const Clip&) const = default;
};
struct Unclip {
    bool operator==(const Unclip&) const = default;
};
struct Picture {
    Sprite sprite;
    Vec2 center, size;
    float degrees;
    Color tint;
    bool flipX, flipY;
    bool operator==(const Picture& o) const {
        return SamePicture(sprite, o.sprite) && center == o.center && size == o.size &&
               degrees == o.degrees && tint == o.tint && flipX == o.flipX && flipY == o.flipY;
    }
};
struct Strip {
    Sprite sprite;
    std::vector<StripPoint> points;
    float repeat;
    bool operator==(const Strip& o) const;
};
struct Text {
    std::string text;
    Rect box;
    TextStyle style;
    bool operator==(const Text& o) const;
};

}  // namespace draw

using DrawCommand = std::variant<draw::Clear, draw::Fill, draw::Clip, draw::Unclip, draw::Picture,
                                 draw::Strip, draw::Text>;
struct DrawList {
    std::vector<DrawCommand> calls;
};

// How many commands two lists share from their start.
size_t CommonStart(const DrawList& a, const DrawList& b);
// Draws commands [from, to) of the list.
void Replay(Painter& painter, const DrawList& list, size_t from, size_t to);
// The clip in force after the first `count` commands (nullopt: none).
std::optional<Rect> ClipAfter(const DrawList& list, size_t count);

}  // namespace eng
