#pragma once
// A sprite at its object's position, rotation and scale (a negative scale mirrors), tinted. An
// Animator drives its colour and visibility.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/AnimTarget.h"

namespace eng {

class SpriteRenderer final : public WorldRenderer, public AnimTarget {
    QUILL_COMPONENT(SpriteRenderer)

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    bool WorldBounds(Rect& out) const override;
    void Render(Painter& painter, const Camera& camera) override;
    bool ReadChannel(AnimChannel channel, float& value) const override;
    bool WriteChannel(AnimChannel channel, float value) override;
    static void Describe(Schema<SpriteRenderer>& s);
};

}  // namespace eng
