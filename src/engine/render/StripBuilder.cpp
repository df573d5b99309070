/*
 * Turns world points into screen points with a width in pixels and a tinted colour, then hands
 * them to the painter as one strip. Points are joined in the order of the Add() calls.
 */
#include "engine/render/StripBuilder.h"

#include "engine/render/Camera.h"

namespace eng {

// Style and camera are held by reference and must outlive the builder.
StripBuilder::StripBuilder(const StripStyle& style, const Camera& camera, size_t expectedPoints)
    : style_(style),
      camera_(camera),
      tint_(style.material ? style.material->color : Color::White()),
      pixelsPerUnit_(camera.PixelsPerUnit()) {
    points_.reserve(expectedPoints);
}

void StripBuilder::Add(Vec2 world, float t) {
    const Color& a = style_.startColor;
    const Color& b = style_.endColor;
    const Color c{Lerp(a.r, b.r, t) * tint_.r, Lerp(a.g, b.g, t) * tint_.g,
                  Lerp(a.b, b.b, t) * tint_.b, Lerp(a.a, b.a, t) * tint_.a};
    points_.push_back(StripPoint{camera_.WorldToScreenPoint(Vec3(world)).xy(),
                                 Lerp(style_.startWidth, style_.endWidth, t) * pixelsPerUnit_, c});
}

// Without a material the strip gets an empty sprite.
void StripBuilder::Draw(Painter& painter) const {
    const Material* m = style_.material;
    painter.DrawStrip(m ? m->mainTexture : Sprite{}, points_, m ? m->mainTextureScale.x : 1.0f);
}

}  // namespace eng
