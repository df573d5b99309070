#pragma once
// A sprite at its object's position, rotation and scale (a negative scale mirrors), tinted.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

class SpriteRenderer final : public WorldRenderer {
    QUILL_COMPONENT(SpriteRenderer)

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    bool WorldBounds(Rect& out) const override;
    void Render(Painter& painter, const Camera& camera) override;
    void Reflect(FieldWriter& out) const override;
};

}  // namespace eng
