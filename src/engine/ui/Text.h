#pragma once
// A text label laid out in the element's rect. `fontSize` is in canvas units, so text scales with
// the canvas and with the element's Transform scale. A label does not catch touches by default:
// a caption on a button must not hide the button's image from the pointer.
#include <string>

#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text final : public Graphic {
    QUILL_COMPONENT(Text)
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    Color outlineColor = Color::Clear();  // drawn when its alpha is above 0
    Color shadowColor = Color::Clear();   // drawn when its alpha is above 0
    Vec2 shadowOffset{3, -3};             // canvas units

    // The style this label draws with at `pixelsPerUnit` screen pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit, Color finalColor) const;

    void Paint(Painter& painter, const UiPaint& paint) const override;
    static void Describe(Schema<Text>& s);
    // Its text.
    Json AsFieldValue() const override;
};

const char* TextAlignName(TextAlign align);

}  // namespace eng
