/*
 * Draws one sprite at its object's transform and reports a world box for culling. Both paths go
 * through Place, which combines the sprite's size and pivot with the object's position, scale and
 * rotation, so box and picture agree. An invalid sprite gives no box and draws nothing. Animation
 * channels are passed to the shared drawn-channel helpers along with this component's color.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

struct Placement {
    Vec2 center;  // world
    Vec2 size;    // world, positive
    float degrees;
    bool flipX, flipY;
};

// Where the sprite lands: its pivot at the object's position, mirrored by negative scale.
Placement Place(const SpriteRenderer& r) {
    const Transform& t = r.transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 world = r.sprite.WorldSize();
    Placement p;
    p.size = {world.x * std::fabs(scale.x), world.y * std::fabs(scale.y)};
    p.degrees = t.rotationZ();
    // Two mirrors cancel out: flipX on an object with scale.x of -2 draws unflipped, at twice the
    // width.
    p.flipX = r.flipX != (scale.x < 0);
    p.flipY = r.flipY != (scale.y < 0);
    // From pivot to centre: pivot (0, 0) on a 2 by 1 sprite gives (1, 0.5). Flips negate it before
    // the rotation, so the sprite mirrors and turns about its pivot, not its centre.
    Vec2 offset{(0.5f - r.sprite.pivot.x) * p.size.x, (0.5f - r.sprite.pivot.y) * p.size.y};
    if (p.flipX)
        offset.x = -offset.x;
    if (p.flipY)
        offset.y = -offset.y;
    const float c = std::cos(p.degrees * kDeg2Rad), s = std::sin(p.degrees * kDeg2Rad);
    p.center = t.position().xy() + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    return p;
}

}  // namespace

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!sprite.valid())
        return false;
    const Placement p = Place(*this);
    const float radius = p.size.Length() * 0.5f;  // covers any rotation
    out = Rect{p.center.x - radius, p.center.y - radius, 2 * radius, 2 * radius};
    return true;
}

void SpriteRenderer::Render(Painter& painter, const Camera& camera) {
    if (!sprite.valid())
        return;
    const Placement p = Place(*this);
    const Vec3 at = camera.WorldToScreenPoint(Vec3(p.center));
    painter.DrawSprite(sprite, at.xy(), p.size * camera.PixelsPerUnit(), p.degrees, color, p.flipX,
                       p.flipY);
}

bool SpriteRenderer::ReadChannel(AnimChannel channel, float& value) const {
    return ReadDrawnChannel(channel, color, *this, value);
}

bool SpriteRenderer::WriteChannel(AnimChannel channel, float value) {
    return WriteDrawnChannel(channel, value, color, *this);
}

void SpriteRenderer::Describe(Schema<SpriteRenderer>& s) {
    s.Field("sprite", &SpriteRenderer::sprite);
    s.Field("color", &SpriteRenderer::color);
    s.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    s.Field("flipX", &SpriteRenderer::flipX);
    s.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace eng
