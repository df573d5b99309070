/*
 * Draws a label through the painter: StyleAt turns canvas units into screen pixels, and Paint uses
 * it for the shadow copy first and then for the text over it.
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
    // Reached when no case matches; Center is also the default in Text.h.
    return "Center";
}

TextStyle Text::StyleAt(float pixelsPerUnit, Color finalColor) const {
    TextStyle style;
    style.size = fontSize * pixelsPerUnit;
    style.color = finalColor;
    style.align = alignment;
    style.bold = bold;
    style.outline = outlineColor;
    // The outline fades with the text: an outline alpha of 0.5 at a final alpha of 0.5 draws at
    // 0.25.
    style.outline.a *= finalColor.a;
    return style;
}

void Text::Paint(Painter& painter, const UiPaint& paint) const {
    const Color c = FinalColor(paint);
    if (text.empty() || c.a <= 0)
        return;
    if (shadowColor.a > 0) {
        Color shade = shadowColor;
        // The shadow fades with the label too, so it does not stay behind when the text fades out.
        shade.a *= c.a;
        TextStyle shadow = StyleAt(paint.pixelsPerUnit, shade);
        // StyleAt has put the text's outline on this copy; the shadow goes without it.
        shadow.outline = Color::Clear();
        Rect box = paint.rect;
        box.x += shadowOffset.x * paint.pixelsPerUnit;
        box.y += shadowOffset.y * paint.pixelsPerUnit;
        painter.DrawText(text, box, shadow);
    }
    painter.DrawText(text, paint.rect, StyleAt(paint.pixelsPerUnit, c));
}

void Text::Reflect(FieldWriter& out) const {
    Graphic::Reflect(out);
    out.Add("text", text);
    out.Add("fontSize", fontSize);
    out.Add("alignment", TextAlignName(alignment));
    out.Add("bold", bold);
    out.Add("outlineColor", outlineColor);
    out.Add("shadowColor", shadowColor);
    out.Add("shadowOffset", shadowOffset);
}

Json Text::AsFieldValue() const {
    return text;
}

}  // namespace eng
