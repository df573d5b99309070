#include "engine/render/CairoFonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

#include "engine/render/AssetError.h"

namespace eng {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// "DejaVu Serif", bold -> DejaVuSerif-Bold.ttf, as the font packages name their files.
std::string FileOf(const std::string& family, bool bold) {
    std::string name;
    for (char ch : family)
        if (ch != ' ')
            name += ch;
    return kFontFolder + name + (bold ? "-Bold" : "") + ".ttf";
}

}  // namespace

void SelectFontFace(cairo_t* cr, const char* family, bool bold) {
    // Opened once a run and kept: cairo holds the faces for as long as text may be drawn.
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    if (!library && FT_Init_FreeType(&library) != 0)
        throw AssetError("font library: cannot start FreeType");
    const std::string file = FileOf(family, bold);
    cairo_font_face_t*& face = faces[file];
    if (!face) {
        FT_Face ft = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &ft) != 0)
            throw AssetError("missing font: " + file);
        face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    }
    cairo_set_font_face(cr, face);
}

}  // namespace eng
