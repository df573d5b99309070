#pragma once
// The type face of drawn text (cairo's text paths) by family name: the desktop asks the system's
// font configuration; a browser has none, so there the family names the font file packed with the
// page, the same file the desktop finds.
#include <cairo.h>

namespace eng {

// Sets `family` ("DejaVu Sans", "DejaVu Serif") as the face of the text `cr` draws next.
void SelectFontFace(cairo_t* cr, const char* family, bool bold);

}  // namespace eng
