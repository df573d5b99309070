#pragma once
// A shine sweeping across the Image on the same object: a bright diagonal band, clipped to the
// image's rect, whose place along the image is `effectFactor` (0 = before its left edge, not
// drawn; 1 = past its right edge). Put it after the Image so that it draws on top. `color` is the
// band's colour; it catches no touches.
#include "engine/ui/Graphic.h"

namespace eng {

class Shiny final : public Graphic {
    QUILL_COMPONENT(Shiny)
  public:
    Shiny() { raycastTarget = false; }

    float width = 0.25f;      // of the image's width
    float angle = 30;         // degrees the band leans from the vertical
    float brightness = 0.6f;  // the band's opacity at its centre

    float effectFactor() const { return effectFactor_; }
    // Held within 0..1.
    void SetEffectFactor(float value);

    // The band's horizontal span on row `y` of `rect` (screen pixels): its centre and half-width.
    struct Span {
        float center, halfWidth;
    };
    Span BandAt(const Rect& rect, float y) const;

    void Paint(Painter& painter, const UiPaint& paint) const override;
    static void Describe(Schema<Shiny>& s);

  private:
    float effectFactor_ = 0;
};

}  // namespace eng
