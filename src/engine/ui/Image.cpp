/*
 * Draws the sprite, or a plain fill without one, in the colour mixed by the base class.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"

namespace eng {

void Image::Paint(Painter& painter, const UiPaint& paint) const {
    const Color c = FinalColor(paint);
    // A tint or a faded group can bring the alpha to zero.
    if (c.a <= 0)
        return;
    if (sprite.valid())
        painter.DrawSpriteRect(sprite, paint.rect, c);
    else
        painter.FillRect(paint.rect, c);
}

void Image::Describe(Schema<Image>& s) {
    Graphic::Describe(s);
    s.Field("sprite", &Image::sprite);
}

}  // namespace eng
