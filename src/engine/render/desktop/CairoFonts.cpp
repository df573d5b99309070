/*
 * Selects an upright font by family name through cairo's own lookup, bold or normal.
 */
#include "engine/render/CairoFonts.h"

namespace eng {

void SelectFontFace(cairo_t* cr, const char* family, bool bold) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace eng
