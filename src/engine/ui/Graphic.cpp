/*
 * Gives animation access to a graphic's colour and mixes that colour with the frame's tint and
 * fade.
 */
#include "engine/ui/Graphic.h"

namespace eng {

bool Graphic::ReadChannel(AnimChannel channel, float& value) const {
    return ReadDrawnChannel(channel, color, *this, value);
}

bool Graphic::WriteChannel(AnimChannel channel, float value) {
    return WriteDrawnChannel(channel, value, color, *this);
}

// Factors multiply: alpha 0.8 with tint 0.5 and groups 0.5 gives 0.2.
Color Graphic::FinalColor(const UiPaint& paint) const {
    return {color.r * paint.tint.r, color.g * paint.tint.g, color.b * paint.tint.b,
            color.a * paint.tint.a * paint.alpha};
}

}  // namespace eng
