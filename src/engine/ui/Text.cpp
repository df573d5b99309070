/*
 * Draws a label in up to two passes, the shadow and then the text itself, so that the text lies on
 * top. Sizes and offsets are scaled from canvas units to screen pixels, and the label's final
 * alpha fades shadow and outline along with the letters.
 */
#include "engine/ui/Text.h"

namespace eng {

const char* TextAlignName(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return "Left";
        case TextAlign::Center:
            return "Center";
        case TextAlign::Right:
            return "Right";
    }
    return "Center";
}

TextStyle Text::StyleAt(float pixelsPerUnit, Color finalColor) const {
    TextStyle style;
    style.size = fontSize * pixelsPerUnit;
    style.color = finalColor;
    style.align = alignment;
    style.bold = bold;
    style.outline = outlineColor;
    // An outline of alpha 0.8 on a label faded to 0.5 is drawn at 0.4.
    style.outline.a *= finalColor.a;
    return style;
}

void Text::Paint(Painter& painter, const UiPaint& paint) const {
    const Color c = FinalColor(paint);
    if (text.empty() || c.a <= 0)
        return;
    if (shadowColor.a > 0) {
        Color shade = shadowColor;
        shade.a *= c.a;
        TextStyle shadow = StyleAt(paint.pixelsPerUnit, shade);
        // The shadow is a single flat shape, without the outline's own colour.
        shadow.outline = Color::Clear();
        Rect box = paint.rect;
        box.x += shadowOffset.x * paint.pixelsPerUnit;
        box.y += shadowOffset.y * paint.pixelsPerUnit;
        painter.DrawText(text, box, shadow);
    }
    painter.DrawText(text, paint.rect, StyleAt(paint.pixelsPerUnit, c));
}

void Text::Describe(Schema<Text>& s) {
    Graphic::Describe(s);
    s.Field("text", &Text::text);
    s.Field("fontSize", &Text::fontSize);
    s.Property(
        "alignment", [](const Text& t) { return std::string(TextAlignName(t.alignment)); },
        [](Text& t, const std::string& name) {
            // Matching against TextAlignName keeps reading and writing on the same spelling. An
            // unknown name throws and leaves the alignment as it was.
            for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right})
                if (name == TextAlignName(a)) {
                    t.alignment = a;
                    return;
                }
            throw FieldError("not a text alignment: " + name);
        });
    s.Field("bold", &Text::bold);
    s.Field("outlineColor", &Text::outlineColor);
    s.Field("shadowColor", &Text::shadowColor);
    s.Field("shadowOffset", &Text::shadowOffset);
}

Json Text::AsFieldValue() const {
    return text;
}

}  // namespace eng
