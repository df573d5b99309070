#pragma once
// A sprite stretched over the element's rect, tinted by `color`; a flat `color` rect when it has
// no sprite. Catches touches by default (`raycastTarget`).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image final : public Graphic {
    QUILL_COMPONENT(Image)
  public:
    Sprite sprite;

    void Paint(Painter& painter, const UiPaint& paint) const override;
    static void Describe(Schema<Image>& s);
};

}  // namespace eng
