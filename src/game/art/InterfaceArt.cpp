/*
 * Paints the interface's pictures as vector shapes with Cairo and turns them into sprites. A
 * sprite maker opens its own canvas, paints from back to front and converts the canvas last, while
 * the icon and shape helpers only paint around (0, 0) under whatever transform their caller has
 * set. DrawInterfaceArt runs the makers and gathers their results into one struct; InterfaceArt
 * hands out a copy of that struct held by the services. Fill and Stroke use up the current path,
 * so a shape painted twice is either laid twice or painted first with a Preserve call. Colours and
 * transforms stay on the canvas until changed or restored, which makes the order of calls within a
 * picture matter.
 */
#include "game/art/InterfaceArt.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/Services.h"
#include "engine/render/CairoCanvas.h"
#include "engine/render/CairoFonts.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/Palette.h"
#include "game/art/WorldArt.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace parts {

// Lays the text as a path and leaves the painting to the caller. The size is a ceiling: text wider
// than maxWidth is shrunk to fit, narrower text is not enlarged. Returns the left edge and width
// of the letters' ink, without whatever outline the caller strokes around them.
InkSpan TextPath(CairoCanvas& c, const char* text, const char* face, float size, float centerX,
                 float baseline, float maxWidth) {
    cairo_t* cr = c.context();
    eng::SelectFontFace(cr, face, true);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // At size 46, text 150 wide with a maxWidth of 120 is set again at 46 * 120 / 150 = 36.8. It
    // is measured a second time because both the width and the bearing used for centring change
    // with the size. Empty text has no width, so it does not reach the division.
    if (ext.width > maxWidth) {
        cairo_set_font_size(cr, size * maxWidth / ext.width);
        cairo_text_extents(cr, text, &ext);
    }
    // Subtracting the bearing centres the visible ink; without it the blank space before the first
    // letter would push the word off centre.
    cairo_move_to(cr, centerX - ext.width / 2 - ext.x_bearing, baseline);
    cairo_text_path(cr, text);
    return {static_cast<float>(centerX - ext.width / 2), static_cast<float>(ext.width)};
}

// Offsets, outline and gradient scale with `size`: at 95, k is 0.5, so the shadow moves by (3, 5),
// the outline is 8 wide and the gold runs from 75 above the baseline to 2.5 below it.
void TitleLettering(CairoCanvas& c, float centerX, float baseline, float size, float maxWidth) {
    // Proportions of the logo as drawn at 190.
    const float k = size / 190;
    // Shadow, outline, then the gold letters.
    c.Save();
    // The shift applies while the shadow's path is laid; Restore then brings the origin back, so
    // the letters proper have to be laid again in their own place.
    c.Translate({6 * k, 10 * k});
    TextPath(c, "QUILLMOOR", kTitleFace, size, centerX, baseline, maxWidth);
    c.SetColor(Color{0, 0, 0, 0.5f});
    c.Fill();
    c.Restore();
    TextPath(c, "QUILLMOOR", kTitleFace, size, centerX, baseline, maxWidth);
    c.SetColor(pal::kInk);
    // Stroked before the fill and with the path kept: the gold then covers the inner half of the
    // outline, so the letters keep their full weight and 8 * k of ink shows around them.
    c.StrokePreserve(16 * k);
    c.SetLinearGradient({0, baseline - 150 * k}, {0, baseline + 5 * k},
                        {{0, Color::Rgb(0xfff4c4)}, {0.45f, pal::kGoldLight}, {1, pal::kGoldDark}});
    c.Fill();
}

// Paints onto a canvas of w x h, staying inside it. For 600 x 180 the body is 584 x 158 at (8, 8)
// and ends at y = 166, while the shadow ends at 176 and so shows below the rim. PlateHover repeats
// the body's inset, size and radius, so a change here must be made there too.
void DrawPlate(CairoCanvas& c, int w, int h, Color top, Color bottom) {
    const float inset = 8, radius = h * 0.32f;
    // Drop shadow.
    c.SetColor(Color{0, 0, 0, 0.35f});
    c.RoundedRect(inset + 2, inset + 8, w - 2 * inset, h - 2 * inset - 4, radius);
    c.Fill();
    // Body.
    c.SetLinearGradient({0, inset}, {0, h - inset}, {{0, top}, {1, bottom}});
    c.RoundedRect(inset, inset, w - 2 * inset, h - 2 * inset - 6, radius);
    // Keeps the path so that the gold rim follows exactly the edge of the body.
    c.FillPreserve();
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(h)},
                        {{0, pal::kGoldLight}, {0.5f, pal::kGoldDark}, {1, pal::kGoldLight}});
    c.Stroke(6);
    // Gloss on the upper half.
    c.SetLinearGradient({0, inset}, {0, h * 0.5f},
                        {{0, Color{1, 1, 1, 0.28f}}, {1, Color{1, 1, 1, 0}}});
    // The gloss ends about where its gradient reaches zero alpha, so no lower edge shows: at h =
    // 180 the shape ends at 89.6 and the gradient at 90.
    c.RoundedRect(inset + 10, inset + 6, w - 2 * inset - 20, h * 0.42f, radius * 0.8f);
    c.Fill();
    // Inner line.
    c.SetColor(Color{0, 0, 0, 0.25f});
    c.RoundedRect(inset + 9, inset + 9, w - 2 * inset - 18, h - 2 * inset - 24, radius * 0.75f);
    c.Stroke(2);
}

eng::Sprite Plate(const char* name, int w, int h, Color top, Color bottom) {
    CairoCanvas c(w, h);
    DrawPlate(c, w, h, top, bottom);
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// Needs a path already laid, and uses it up. The outline is centred on the path's edge, so half of
// it covers the fill and half lies outside, making the shape larger by outline / 2 on each side.
// The ink colour stays set afterwards.
void InkFill(CairoCanvas& c, Color fill, float outline) {
    c.SetColor(fill);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(outline);
}

}  // namespace parts

namespace {

using namespace parts;

// A warm glow around a plate's outline, reaching kHoverMargin beyond the plate: the hover
// highlight, drawn over a plate of w x h.
eng::Sprite PlateHover(const char* name, int w, int h) {
    constexpr float m = kHoverMargin;
    CairoCanvas c(w + 2 * static_cast<int>(m), h + 2 * static_cast<int>(m));
    // The same body as in DrawPlate, moved by the margin: w - 16 by h - 22 at (8 + m, 8 + m).
    // Centred over the plate, the bright outline falls on the plate's rim.
    const float inset = 8 + m, radius = h * 0.32f;
    const float bw = w - 16.0f, bh = h - 22.0f;
    // Builds the glow from overlapping strokes, from 40 wide at alpha 0.06 down to 5 wide at 0.48.
    // The alphas add up towards the outline and thin out away from it. The widest stroke reaches
    // 20 beyond the body, which has at least 32 units of canvas around it.
    for (int i = 8; i >= 1; --i) {
        c.SetColor(WithAlpha(kGlow, 0.06f * static_cast<float>(9 - i)));
        c.RoundedRect(inset, inset, bw, bh, radius);
        c.Stroke(static_cast<float>(i) * 5.0f);
    }
    c.SetColor(Color{1, 0.98f, 0.85f, 1});
    c.RoundedRect(inset, inset, bw, bh, radius);
    c.Stroke(6);
    // The face lit up.
    c.SetLinearGradient({0, inset}, {0, inset + bh},
                        {{0, Color{1, 0.95f, 0.75f, 0.28f}}, {1, Color{1, 0.95f, 0.75f, 0.08f}}});
    c.RoundedRect(inset + 4, inset + 4, bw - 8, bh - 8, radius);
    c.Fill();
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// The focus highlight: a gold outline in a warm glow, clear inside so the element shows through.
eng::Sprite FocusFrame() {
    // The rounded corner ends 30 + 34 = 64 units from the picture's edge, within the 72 that
    // kFocusFrameBorder keeps whole, so nine-slicing stretches straight runs only. A larger glow
    // or radius needs a larger border.
    constexpr float size = kFocusFrameSize, m = kFocusFrameGlow, radius = 34;
    CairoCanvas c(kFocusFrameSize, kFocusFrameSize);
    const float side = size - 2 * m;
    // Strokes from 54 wide down to 9 grow more opaque as they narrow. The widest reaches 27
    // outwards, inside the 30 units of kFocusFrameGlow; a wider one would be cut off at the canvas
    // edge.
    for (int i = 6; i >= 1; --i) {
        c.SetColor(WithAlpha(kGlow, 0.07f * static_cast<float>(7 - i)));
        c.RoundedRect(m, m, side, side, radius);
        c.Stroke(static_cast<float>(i) * 9.0f);
    }
    c.SetColor(pal::kGoldDark);
    c.RoundedRect(m, m, side, side, radius);
    c.Stroke(9);
    c.SetColor(Color{1, 0.96f, 0.78f, 1});
    c.RoundedRect(m, m, side, side, radius);
    c.Stroke(4);
    return c.ToSprite("focus-frame", kCanvasUnitsPerWorldUnit);
}

// A big translucent disc for a thumb, with a bright ring, and an icon on it.
template <class Icon>
eng::Sprite TouchControl(const char* name, int size, Icon icon) {
    // `icon` is called with the canvas once the disc is painted, with the origin at the centre and
    // one icon unit equal to size / 300, so at 300 the icon keeps its own size.
    CairoCanvas c(size, size);
    // The 6 units left around the disc hold the outer half of the 5-wide ring, which reaches 2.5
    // past r.
    const float r = size * 0.5f - 6;
    const Vec2 center{size * 0.5f, size * 0.5f};
    c.SetRadialGradient(
        center, r,
        {{0, Color{1, 1, 1, 0.10f}}, {0.8f, Color{1, 1, 1, 0.22f}}, {1, Color{1, 1, 1, 0.30f}}});
    c.Circle(center, r);
    c.FillPreserve();
    c.SetColor(Color{1, 1, 1, 0.7f});
    c.Stroke(5);
    c.SetColor(Color{0, 0, 0, 0.25f});
    c.Circle(center, r - 7);
    c.Stroke(3);
    c.Save();
    c.Translate(center);
    c.Scale({size / 300.0f, size / 300.0f});
    icon(c);
    c.Restore();
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// ---- Icons, drawn around (0, 0) in a box about 100 units across ----

void ChestIcon(CairoCanvas& c) {
    c.RoundedRect(-48, -10, 96, 56, 8);
    InkFill(c, pal::kLeather);
    c.MoveTo({-48, -10});
    c.CurveTo({-48, -50}, {48, -50}, {48, -10});
    c.ClosePath();
    InkFill(c, Color::Rgb(0x8a5a34));
    // The band spans y = -14 to -2 and so hides the seam at y = -10, where the outlines of the box
    // and the lid meet. It must come after both.
    c.SetColor(pal::kGoldDark);
    c.RoundedRect(-52, -14, 104, 12, 4);
    c.Fill();
    c.RoundedRect(-10, -18, 20, 30, 4);
    InkFill(c, pal::kGoldLight, 4);
    c.SetColor(pal::kGoldLight);
    c.Circle({-22, 20}, 6);
    c.Fill();
    c.Circle({22, 20}, 6);
    c.Fill();
}

void TrophyIcon(CairoCanvas& c) {
    c.MoveTo({-36, -44});
    c.LineTo({36, -44});
    c.CurveTo({36, 0}, {16, 14}, {0, 14});
    c.CurveTo({-16, 14}, {-36, 0}, {-36, -44});
    c.ClosePath();
    InkFill(c, pal::kGoldLight);
    // Handles, mirrored on both sides: a dark outline under a gold core.
    auto handles = [&c](eng::Color color, float width) {
        // Stroke uses up the path, so each call lays the curves again. Ink at 12 under gold at 6
        // leaves a dark edge of 3 along both sides of the handle.
        c.SetColor(color);
        for (float side : {-1.0f, 1.0f}) {
            c.MoveTo({36 * side, -34});
            c.CurveTo({60 * side, -34}, {56 * side, -4}, {26 * side, -2});
            c.Stroke(width);
        }
    };
    handles(pal::kInk, 12);
    handles(pal::kGoldDark, 6);
    c.RoundedRect(-8, 12, 16, 20, 3);
    InkFill(c, pal::kGoldDark, 4);
    c.RoundedRect(-30, 30, 60, 16, 4);
    InkFill(c, pal::kLeather, 5);
    c.SetColor(Color{1, 1, 1, 0.5f});
    c.Ellipse({-14, -28}, 6, 12);
    c.Fill();
}

}  // namespace

namespace parts {

// The grappling hook: a shaft, three curved prongs and a ring for the rope.
void HookShape(CairoCanvas& c, Color metal, float outline) {
    // `dir` mirrors the curve: -1 for the left prong, 1 for the right. The ink stroke is wider by
    // `outline`, so half of that shows on each side: with 5, it is 21 under 16, or 2.5 a side.
    auto prong = [&](float dir) {
        c.MoveTo({0, 18});
        c.CurveTo({dir * 30, 24}, {dir * 44, 4}, {dir * 38, -18});
        c.SetColor(pal::kInk);
        c.Stroke(16 + outline);
        c.MoveTo({0, 18});
        c.CurveTo({dir * 30, 24}, {dir * 44, 4}, {dir * 38, -18});
        c.SetColor(metal);
        c.Stroke(16);
    };
    // The prongs come before the shaft, which runs down to y = 30 and covers their joined roots at
    // (0, 18).
    prong(-1);
    prong(1);
    c.MoveTo({0, -40});
    c.LineTo({0, 30});
    c.SetColor(pal::kInk);
    c.Stroke(16 + outline);
    c.MoveTo({0, -40});
    c.LineTo({0, 30});
    c.SetColor(metal);
    c.Stroke(16);
    c.Polygon({{-12, 26}, {12, 26}, {0, 44}});
    InkFill(c, metal, outline * 0.7f);
    // Stroked without a fill, so the middle of the ring stays open.
    c.Circle({0, -46}, 12);
    c.SetColor(pal::kInk);
    c.Stroke(8 + outline);
    c.Circle({0, -46}, 12);
    c.SetColor(pal::kGoldLight);
    c.Stroke(8);
}

}  // namespace parts

namespace {

void HookMasterIcon(CairoCanvas& c) {
    // The lowered, smaller hook brings the top of its ring to about y = -45, behind the crown's
    // base at -36. Restoring the transform first keeps the crown at full size.
    c.Save();
    c.Translate({0, 10});
    c.Scale({0.85f, 0.85f});
    HookShape(c, pal::kSteel, 5);
    c.Restore();
    // A small crown over the hook: the master's.
    c.Polygon({{-30, -36}, {-30, -60}, {-15, -46}, {0, -66}, {15, -46}, {30, -60}, {30, -36}});
    InkFill(c, pal::kGoldLight, 4);
}

void NoteIcon(CairoCanvas& c) {
    c.Ellipse({-22, 28}, 18, 13);
    InkFill(c, pal::kGoldLight, 5);
    c.Ellipse({26, 18}, 18, 13);
    InkFill(c, pal::kGoldLight, 5);
    // Both stems and the beam are one polygon, so no outline cuts across where they join. It comes
    // after the note heads and covers their right edges.
    c.Polygon({{-6, 28}, {-6, -40}, {42, -52}, {42, 18}, {34, 18}, {34, -30}, {2, -22}, {2, 28}});
    InkFill(c, pal::kGoldLight, 5);
}

void SpeakerIcon(CairoCanvas& c) {
    c.Polygon({{-46, -16}, {-24, -16}, {4, -40}, {4, 40}, {-24, 16}, {-46, 16}});
    InkFill(c, pal::kGoldLight, 5);
}

void SoundWaves(CairoCanvas& c) {
    cairo_t* cr = c.context();
    for (int i = 0; i < 2; ++i) {
        const double r = 22 + i * 18;
        // cairo_arc draws a line from the current point to the start of the arc if there is one,
        // so a leftover path would add a stray line. The second arc needs no such call because
        // Stroke has just cleared the path.
        cairo_new_path(cr);
        // Angles here are in radians, unlike those given to Rotate. Each arc opens 0.8 to either
        // side of +x, at radii 22 and 40 around (8, 0).
        cairo_arc(cr, 8, 0, r, -0.8, 0.8);
        c.SetColor(pal::kInk);
        c.Stroke(12);
        cairo_arc(cr, 8, 0, r, -0.8, 0.8);
        c.SetColor(pal::kGoldLight);
        c.Stroke(6);
    }
}

// A red bar across an icon: switched off.
void OffSlash(CairoCanvas& c) {
    c.MoveTo({-46, -46});
    c.LineTo({46, 46});
    c.SetColor(pal::kInk);
    c.Stroke(18);
    c.MoveTo({-46, -46});
    c.LineTo({46, 46});
    c.SetColor(Color::Rgb(0xe0453a));
    c.Stroke(10);
}

// `s` picks the diagonal, and both cross at (36, 0), to the right of the speaker's cone, which
// ends at x = 4.
void CrossMark(CairoCanvas& c) {
    for (float s : {1.0f, -1.0f}) {
        c.MoveTo({22, -18 * s});
        c.LineTo({50, 18 * s});
        c.SetColor(pal::kInk);
        c.Stroke(16);
        c.MoveTo({22, -18 * s});
        c.LineTo({50, 18 * s});
        c.SetColor(Color::Rgb(0xe0453a));
        c.Stroke(8);
    }
}

// A cross in the middle of its button.
void CloseIcon(CairoCanvas& c) {
    // Both ink strokes are finished before either gold one, so the gold arms merge in the middle.
    // Painting one whole arm after the other would run a dark line across the first.
    for (float s : {1.0f, -1.0f}) {
        c.MoveTo({-34, -34 * s});
        c.LineTo({34, 34 * s});
        c.SetColor(pal::kInk);
        c.Stroke(26);
    }
    for (float s : {1.0f, -1.0f}) {
        c.MoveTo({-34, -34 * s});
        c.LineTo({34, 34 * s});
        c.SetColor(pal::kGoldLight);
        c.Stroke(14);
    }
}

void ChevronsIcon(CairoCanvas& c) {
    for (int i = 0; i < 2; ++i) {
        // Gives y = 10 for the lower chevron and -34 for the upper, with their peaks at -6 and
        // -50.
        const float y = 10 - i * 44.0f;
        c.MoveTo({-52, y + 30});
        c.LineTo({0, y - 16});
        c.LineTo({52, y + 30});
        c.SetColor(Color{0, 0, 0, 0.35f});
        c.Stroke(26);
        c.MoveTo({-52, y + 30});
        c.LineTo({0, y - 16});
        c.LineTo({52, y + 30});
        c.SetColor(Color{1, 1, 1, 0.92f});
        c.Stroke(16);
    }
}

void HookControlIcon(CairoCanvas& c) {
    c.Save();
    // Rotate takes degrees, and with y pointing down a positive angle turns clockwise.
    c.Rotate(35);
    c.Scale({1.2f, 1.2f});
    HookShape(c, Color{1, 1, 1, 0.92f}, 8);
    c.Restore();
}

// A spread wing: a curved leading edge out to the tip, then a row of rounded feathers back to the
// shoulder.
void WingIcon(CairoCanvas& c) {
    c.MoveTo({-46, 10});
    c.CurveTo({-40, -30}, {0, -52}, {52, -48});
    const Vec2 feathers[] = {{44, -18}, {34, 4}, {18, 22}, {0, 36}, {-20, 42}};
    Vec2 from{52, -48};
    for (const Vec2& to : feathers) {
        // The midpoint between two feather tips, pushed 12 right and 10 down, serves as both
        // control points, so the edge bulges outwards. From (52, -48) to (44, -18) it is (60,
        // -23).
        const Vec2 mid{(from.x + to.x) * 0.5f + 12, (from.y + to.y) * 0.5f + 10};
        c.CurveTo(mid, mid, to);
        from = to;
    }
    c.CurveTo({-34, 36}, {-46, 26}, {-46, 10});
    c.ClosePath();
    c.SetLinearGradient({0, -50}, {0, 44}, {{0, Color::Rgb(0xffffff)}, {1, Color::Rgb(0xcfc7b8)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(5);
    // Feather lines.
    for (const Vec2& to : feathers) {
        c.MoveTo({-30, 6});
        // Stops at 0.8 of the way from the origin to the tip, which keeps the line clear of the
        // wing's outline.
        c.LineTo({to.x * 0.8f, to.y * 0.8f});
        c.SetColor(WithAlpha(pal::kStoneDark, 0.7f));
        c.Stroke(3);
    }
}

// Lays a closed outline and paints nothing; the right side runs down to the point and the left
// comes back up as its mirror image.
void ShieldPath(CairoCanvas& c) {
    c.MoveTo({0, -52});
    c.CurveTo({20, -40}, {36, -40}, {44, -40});
    c.CurveTo({44, 8}, {30, 34}, {0, 52});
    c.CurveTo({-30, 34}, {-44, 8}, {-44, -40});
    c.CurveTo({-36, -40}, {-20, -40}, {0, -52});
    c.ClosePath();
}

void ShieldIcon(CairoCanvas& c) {
    ShieldPath(c);
    c.SetLinearGradient({0, -52}, {0, 52}, {{0, Color::Rgb(0x7fb6e8)}, {1, Color::Rgb(0x2d5f9a)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(6);
    c.MoveTo({0, -40});
    c.LineTo({0, 40});
    c.SetColor(pal::kGoldLight);
    c.Stroke(6);
    // The crossbar is stroked in the gold still set from the upright.
    c.MoveTo({-32, -10});
    c.LineTo({32, -10});
    c.Stroke(6);
}

// An arrow's shaft from `tail` and its steel head ending at `tip`, along +x at y = 0; `width` is
// the outlined shaft's thickness and the head's half-height.
void ArrowAlongX(CairoCanvas& c, float tail, float tip, float width) {
    for (int pass = 0; pass < 2; ++pass) {
        c.MoveTo({tail, 0});
        // The shaft runs 4 units under the head, whose base is at tip - 22, so no gap shows
        // between them. With tail -38, tip 54 and width 11 the shaft ends at 36 and the head
        // starts at 32.
        c.LineTo({tip - 18, 0});
        c.SetColor(pass == 0 ? pal::kInk : pal::kLeather);
        c.Stroke(pass == 0 ? width : width / 2);
    }
    c.Polygon({{tip - 22, -width}, {tip, 0}, {tip - 22, width}});
    InkFill(c, pal::kSteel, width * 0.3f);
}

// A drawn bow, its arrow nocked and pointing right, the way the archer shoots.
void BowIcon(CairoCanvas& c) {
    // The limbs: one curve from tip to tip, dark under the wood.
    for (int pass = 0; pass < 2; ++pass) {
        c.MoveTo({-6, -50});
        c.CurveTo({40, -40}, {40, 40}, {-6, 50});
        c.SetColor(pass == 0 ? pal::kInk : Color::Rgb(0xb07a46));
        c.Stroke(pass == 0 ? 15 : 8);
    }
    c.RoundedRect(18, -12, 12, 24, 4);
    InkFill(c, pal::kLeather, 3);
    // The string, pulled back to the nock.
    c.MoveTo({-6, -50});
    c.LineTo({-34, 0});
    c.LineTo({-6, 50});
    c.SetColor(Color::Rgb(0xf3e6c4));
    c.Stroke(3);
    // Drawn over the string, with the tail at -38 just behind the nock at -34. The red feathers
    // follow, so that they cover the end of the shaft.
    ArrowAlongX(c, -38, 54, 11);
    for (float side : {-1.0f, 1.0f}) {
        c.Polygon({{-46, side * 12}, {-36, side * 12}, {-26, 0}, {-36, 0}});
        InkFill(c, Color::Rgb(0xd9483b), 3);
    }
}

void ForceFieldIcon(CairoCanvas& c) {
    // The gradient's radius is 50 against the circle's 48, so the fill stops just short of the
    // last and most opaque stop.
    c.SetRadialGradient({0, 0}, 50,
                        {{0, Color{0.6f, 0.9f, 1, 0.15f}},
                         {0.75f, Color{0.5f, 0.85f, 1, 0.45f}},
                         {1, Color{0.8f, 0.97f, 1, 0.95f}}});
    c.Circle({0, 0}, 48);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(5);
    c.SetColor(Color{1, 1, 1, 0.8f});
    c.Ellipse({-16, -20}, 10, 16);
    c.Fill();
}

// A sword thrust forward, point to the right, with the streaks of its speed behind it.
void SwordIcon(CairoCanvas& c) {
    for (float y : {-16.0f, 0.0f, 16.0f}) {
        c.MoveTo({-58, y + 4});
        // The middle streak ends at x = -30 and the outer two at -22.
        c.LineTo({-30 + (y == 0 ? 0 : 8.0f), y + 4});
        c.SetColor(Color{1, 1, 1, 0.55f});
        c.Stroke(5);
    }
    // The tilt belongs to the sword alone: the streaks are already painted and stay level. The
    // negative angle lifts the point of the blade.
    c.Save();
    c.Rotate(-28);
    c.Polygon({{-10, -8}, {38, -8}, {58, 0}, {38, 8}, {-10, 8}});
    c.SetLinearGradient({0, -8}, {0, 8}, {{0, Color::White()}, {1, pal::kSteel}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(5);
    c.MoveTo({-6, 0});
    c.LineTo({36, 0});
    c.SetColor(WithAlpha(pal::kInk, 0.4f));
    c.Stroke(3);
    c.RoundedRect(-20, -24, 10, 48, 4);
    InkFill(c, pal::kGoldDark, 4);
    c.RoundedRect(-42, -6, 22, 12, 4);
    InkFill(c, pal::kLeather, 4);
    c.Circle({-47, 0}, 8);
    InkFill(c, pal::kGoldLight, 4);
    c.Restore();
}

// `s` is the gem's width, and its height runs from -0.5 * s to 0.55 * s. Line widths scale with it
// too, so the gem looks alike at 96 in the offer and at 90 in the icon: the outline at 96 is 5.76.
void GemShape(CairoCanvas& c, float s) {
    c.Polygon({{-s * 0.5f, -s * 0.15f},
               {-s * 0.25f, -s * 0.5f},
               {s * 0.25f, -s * 0.5f},
               {s * 0.5f, -s * 0.15f},
               {0, s * 0.55f}});
    c.SetLinearGradient({0, -s * 0.5f}, {0, s * 0.55f}, {{0, kGem}, {1, kGemDeep}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(s * 0.06f);
    c.Polygon({{-s * 0.25f, -s * 0.5f}, {-s * 0.1f, -s * 0.15f}, {0, -s * 0.5f}});
    c.SetColor(Color{1, 1, 1, 0.55f});
    c.Fill();
    c.MoveTo({-s * 0.5f, -s * 0.15f});
    c.LineTo({s * 0.5f, -s * 0.15f});
    c.SetColor(Color{1, 1, 1, 0.35f});
    c.Stroke(s * 0.03f);
}

void GemOfferIcon(CairoCanvas& c) {
    // The shift makes room for the badge, and Restore keeps the badge's own coordinates free of
    // it.
    c.Save();
    c.Translate({-4, 4});
    GemShape(c, 96);
    c.Restore();
    // A play badge at the lower right: the offer is watched, not bought.
    c.Circle({38, 38}, 26);
    InkFill(c, pal::kGoldLight, 4);
    c.Polygon({{30, 24}, {52, 38}, {30, 52}});
    c.SetColor(pal::kInk);
    c.Fill();
}

// White so that the offer's tint (red while locked, green when open) is the bubble's colour.
eng::Sprite GemBubble() {
    constexpr int kW = kGemBubbleSize.w, kH = kGemBubbleSize.h;
    CairoCanvas c(kW, kH);
    c.RoundedRect(4, 4, kW - 8, kH - 22, (kH - 22) * 0.5f);
    c.Polygon({{kW * 0.3f, kH - 20.0f}, {kW * 0.22f, kH - 4.0f}, {kW * 0.44f, kH - 20.0f}});
    c.SetColor(Color{0, 0, 0, 0});
    c.Fill();
    c.RoundedRect(4, 4, kW - 8, kH - 22, (kH - 22) * 0.5f);
    InkFill(c, Color::White(), 5);
    // The tail starts at y = 72, above the body's lower edge at 78, so its white fill opens the
    // body's outline where the two join.
    c.Polygon({{kW * 0.3f, kH - 24.0f}, {kW * 0.22f, kH - 4.0f}, {kW * 0.46f, kH - 24.0f}});
    InkFill(c, Color::White(), 5);
    // Covers most of the tail's top outline, which would otherwise cross the bubble: that edge
    // lies at y = 72 and this shape reaches 74. It stays inside the body's own outline.
    c.RoundedRect(8, 8, kW - 16, kH - 30, (kH - 30) * 0.5f);
    c.SetColor(Color::White());
    c.Fill();
    TextPath(c, "+500", kLabelFace, 46, kW * 0.5f, kH * 0.5f + 4, kW - 30);
    c.SetColor(pal::kInk);
    c.Fill();
    return c.ToSprite("gem-bubble", kCanvasUnitsPerWorldUnit);
}

// ---- Whole pictures ----

eng::Sprite MenuBackdrop() {
    // A quarter of the 1920x1080 reference each way, in the same proportions. The picture is one
    // smooth gradient, with no fine detail for enlarging to blur.
    constexpr int kW = 480, kH = 270;
    CairoCanvas c(kW, kH);
    // The radius of 297.6 reaches past the lower corners, 282 units from the centre, so the
    // darkening does not level off inside the view. Alpha there comes to about 0.74.
    c.SetRadialGradient({kW * 0.5f, kH * 0.45f}, kW * 0.62f,
                        {{0, WithAlpha(pal::kNightTop, 0.05f)},
                         {0.6f, WithAlpha(pal::kNightTop, 0.35f)},
                         {1, WithAlpha(pal::kInk, 0.8f)}});
    c.Paint();
    return c.ToSprite("menu-backdrop", kCanvasUnitsPerWorldUnit);
}

eng::Sprite Title() {
    constexpr int kW = 1240, kH = 320;
    CairoCanvas c(kW, kH);
    // A faint halo behind the letters.
    c.SetRadialGradient({kW * 0.5f, kH * 0.5f}, kW * 0.45f,
                        {{0, WithAlpha(kGlow, 0.22f)}, {1, WithAlpha(kGlow, 0)}});
    c.Ellipse({kW * 0.5f, kH * 0.5f}, kW * 0.48f, kH * 0.45f);
    c.Fill();
    TitleLettering(c, kW * 0.5f, 220, 190, kW - 80.0f);
    // A rope with a hook under the name, the game's emblem.
    c.MoveTo({260, 262});
    c.LineTo({kW - 260.0f, 262});
    c.SetColor(pal::kInk);
    c.Stroke(10);
    c.MoveTo({260, 262});
    c.LineTo({kW - 260.0f, 262});
    c.SetColor(pal::kRope);
    c.Stroke(5);
    // The diamonds sit 10 units beyond the rope's ends and are painted after it, so they cover
    // both ends.
    for (float x : {250.0f, kW - 250.0f}) {
        c.Polygon({{x - 14, 262}, {x, 248}, {x + 14, 262}, {x, 276}});
        InkFill(c, pal::kGoldLight, 4);
    }
    c.Save();
    // Places the hook's ring on the rope: scaled by 0.42, its centre lies at about y = 257,
    // against the rope's 262.
    c.Translate({kW * 0.5f, 276});
    c.Scale({0.42f, 0.42f});
    HookShape(c, pal::kSteel, 6);
    c.Restore();
    return c.ToSprite("title", kCanvasUnitsPerWorldUnit);
}

eng::Sprite Ember() {
    constexpr int kS = 64;
    CairoCanvas c(kS, kS);
    c.SetRadialGradient({kS * 0.5f, kS * 0.5f}, kS * 0.5f,
                        {{0, Color{1, 0.97f, 0.8f, 1}},
                         {0.25f, WithAlpha(kGlow, 0.85f)},
                         {1, WithAlpha(pal::kGoldDark, 0)}});
    // Paint covers the whole square, but the gradient is fully transparent from radius 32
    // outwards, so neither the edges nor the corners show.
    c.Paint();
    return c.ToSprite("ember", kCanvasUnitsPerWorldUnit);
}

}  // namespace

namespace parts {

// A framed dark card.
eng::Sprite Panel(const char* name, PictureSize size) {
    // The card ends at kH - 20 and its shadow at kH - 8, so 12 units of shadow lie below it. The
    // thin inner line keeps 16 units from the card's edge on all four sides, which is why its
    // height loses 62 and its width 52.
    const int kW = size.w, kH = size.h;
    CairoCanvas c(kW, kH);
    c.SetColor(Color{0, 0, 0, 0.4f});
    c.RoundedRect(14, 22, kW - 28.0f, kH - 30.0f, 40);
    c.Fill();
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(kH)},
                        {{0, WithAlpha(kStoneTop, 0.97f)}, {1, WithAlpha(pal::kNightTop, 0.97f)}});
    c.RoundedRect(10, 10, kW - 20.0f, kH - 30.0f, 40);
    c.FillPreserve();
    c.SetColor(pal::kGoldDark);
    c.Stroke(8);
    c.SetColor(WithAlpha(pal::kGoldLight, 0.6f));
    c.RoundedRect(26, 26, kW - 52.0f, kH - 62.0f, 30);
    c.Stroke(2);
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// `alpha` sets how far the view shows through the fill; the gold rim keeps its own 0.9. The radius
// is half the inner height, so the ends are half circles: 29 for a pill 66 high.
eng::Sprite Pill(const char* name, int w, int h, float alpha) {
    CairoCanvas c(w, h);
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(h)},
                        {{0, WithAlpha(pal::kNightTop, alpha)}, {1, WithAlpha(pal::kInk, alpha)}});
    c.RoundedRect(4, 4, w - 8.0f, h - 8.0f, (h - 8) * 0.5f);
    c.FillPreserve();
    c.SetColor(WithAlpha(pal::kGoldDark, 0.9f));
    c.Stroke(4);
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

}  // namespace parts

namespace {

eng::Sprite FieldFrame() {
    constexpr int kW = kFieldFrameSize.w, kH = kFieldFrameSize.h;
    CairoCanvas c(kW, kH);
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(kH)},
                        {{0, Color::Rgb(0xe9e2cf)}, {1, Color::Rgb(0xfdf8ea)}});
    c.RoundedRect(6, 6, kW - 12.0f, kH - 12.0f, 24);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(5);
    // A faint strip of shade under the top edge makes the field look sunken.
    c.SetColor(Color{0, 0, 0, 0.15f});
    c.RoundedRect(14, 14, kW - 28.0f, 18, 9);
    c.Fill();
    return c.ToSprite("field-frame", kCanvasUnitsPerWorldUnit);
}

// A small gold arrowhead pointing down, its tip at the bottom edge.
eng::Sprite HintPointer() {
    const float w = kHintPointerSize.w, h = kHintPointerSize.h;
    CairoCanvas c(kHintPointerSize.w, kHintPointerSize.h);
    c.Polygon({{3, 3}, {w - 3, 3}, {w * 0.5f, h - 3}});
    c.SetLinearGradient({0, 0}, {0, h}, {{0, pal::kGoldLight}, {1, pal::kGoldDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    return c.ToSprite("hint-pointer", kCanvasUnitsPerWorldUnit);
}

eng::Sprite GemIcon() {
    constexpr int kS = 110;
    CairoCanvas c(kS, kS);
    c.Translate({kS * 0.5f, kS * 0.5f});
    GemShape(c, 90);
    return c.ToSprite("gem-icon", kCanvasUnitsPerWorldUnit);
}

eng::Sprite ArrowIcon() {
    constexpr int kS = 110;
    CairoCanvas c(kS, kS);
    c.Translate({kS * 0.5f, kS * 0.5f});
    // The arrow is drawn along +x and turned to point up and to the right; the feathers below are
    // laid in the same turned space.
    c.Rotate(-45);
    ArrowAlongX(c, -44, 52, 14);
    for (float dx : {-44.0f, -34.0f}) {
        c.Polygon({{dx, 0}, {dx - 10, -14}, {dx + 2, -14}, {dx + 10, 0}});
        InkFill(c, Color::Rgb(0xd9483b), 3);
        c.Polygon({{dx, 0}, {dx - 10, 14}, {dx + 2, 14}, {dx + 10, 0}});
        InkFill(c, Color::Rgb(0xd9483b), 3);
    }
    return c.ToSprite("arrow-icon", kCanvasUnitsPerWorldUnit);
}

eng::Sprite GemSparkle() {
    constexpr int kS = 128;
    CairoCanvas c(kS, kS);
    const Vec2 center{kS * 0.5f, kS * 0.5f};
    c.SetRadialGradient(
        center, kS * 0.5f,
        {{0, Color{1, 1, 1, 0.95f}}, {0.3f, WithAlpha(kGem, 0.7f)}, {1, WithAlpha(kGemDeep, 0)}});
    c.Paint();
    // A four-pointed star over the glow.
    c.Translate(center);
    for (int i = 0; i < 2; ++i) {
        // Turns add up on the canvas: the first pass turns by 0 and the second by 45, which puts
        // the short arms of 34 between the long ones of 58.
        c.Rotate(45.0f * static_cast<float>(i));
        const float l = i == 0 ? 58.0f : 34.0f;
        c.Polygon({{0, -l}, {7, -7}, {l, 0}, {7, 7}, {0, l}, {-7, 7}, {-l, 0}, {-7, -7}});
        c.SetColor(Color{1, 1, 1, i == 0 ? 0.95f : 0.7f});
        c.Fill();
    }
    // A world picture with a scale of its own: 128 units at 160 to the world unit make it 0.8
    // world units across.
    return c.ToSprite("gem-sparkle", 160);
}

// One run's copy, kept with the platform services.
class InterfaceArtCache final : public eng::Service {
  public:
    // The initializer draws the whole set when the service is constructed, so that is when the
    // cost is paid.
    InterfaceSprites sprites = DrawInterfaceArt();
};

}  // namespace

// The pictures do not depend on each other, so their order here is free. A field added to
// InterfaceSprites needs a line here, or it keeps its default sprite.
InterfaceSprites DrawInterfaceArt() {
    InterfaceSprites s;
    s.menuBackdrop = MenuBackdrop();
    s.title = Title();
    s.playPlate = Plate("play-plate", kPlayPlateSize.w, kPlayPlateSize.h, kPlayTop, kPlayBottom);
    // Uses the plate's own size constant, so the glow fits it: a 600 x 180 plate gets a picture of
    // 648 x 228.
    s.playHover = PlateHover("play-hover", kPlayPlateSize.w, kPlayPlateSize.h);
    s.exitPlate = Plate("exit-plate", kExitPlateSize.w, kExitPlateSize.h, kExitTop, kExitBottom);
    s.exitHover = PlateHover("exit-hover", kExitPlateSize.w, kExitPlateSize.h);
    s.storeButton = RoundButton("store-button", 200, kStoneTop, kStoneBottom, ChestIcon);
    s.leaderboardButton =
        RoundButton("leaderboard-button", 200, kStoneTop, kStoneBottom, TrophyIcon);
    s.hookMasterButton =
        RoundButton("hook-master-button", 200, kStoneTop, kStoneBottom, HookMasterIcon);
    s.gemOfferButton =
        RoundButton("gem-offer-button", kGemOfferSize.w, kPlayTop, kPlayBottom, GemOfferIcon);
    s.gemBubble = GemBubble();
    s.musicOn = RoundButton("music-on", 160, kStoneTop, kStoneBottom, NoteIcon);
    s.musicOff = RoundButton("music-off", 160, kStoneTop, kStoneBottom, [](CairoCanvas& c) {
        NoteIcon(c);
        OffSlash(c);
    });
    s.soundOn = RoundButton("sound-on", 160, kStoneTop, kStoneBottom, [](CairoCanvas& c) {
        // Makes room for the waves at the right. The muted picture uses the same shift, so the
        // speaker stays in place when one is swapped for the other.
        c.Translate({-8, 0});
        SpeakerIcon(c);
        SoundWaves(c);
    });
    s.soundOff = RoundButton("sound-off", 160, kStoneTop, kStoneBottom, [](CairoCanvas& c) {
        c.Translate({-8, 0});
        SpeakerIcon(c);
        CrossMark(c);
    });
    s.volumeTrack = VolumeTrack();
    s.volumeFill = VolumeFill();
    s.volumeKnob = VolumeKnob();
    s.ember = Ember();
    s.panel = Panel("panel", kPanelSize);
    s.leaderboardPanel = Panel("leaderboard-panel", kLeaderboardPanelSize);
    s.leaderboardRow = Pill("leaderboard-row", kLeaderboardRowSize.w, kLeaderboardRowSize.h, 0.45f);
    s.closeButton =
        RoundButton("close-button", kCloseButtonSize.w, kExitTop, kExitBottom, CloseIcon);
    s.fieldFrame = FieldFrame();
    s.hudPill = Pill("hud-pill", 460, 130, 0.55f);
    s.gemIcon = GemIcon();
    s.arrowIcon = ArrowIcon();
    s.warningPill = Pill("warning-pill", kWarningPillSize.w, kWarningPillSize.h, 0.85f);
    s.hintBubble = Pill("hint-bubble", kHintBubbleSize.w, kHintBubbleSize.h, 0.85f);
    s.hintPointer = HintPointer();
    // Only the width is passed, and the picture is drawn square, so kTouchControlSize has to stay
    // square to match.
    s.jumpControl = TouchControl("jump-control", kTouchControlSize.w, ChevronsIcon);
    s.hookControl = TouchControl("hook-control", kTouchControlSize.w, HookControlIcon);
    s.wingSkill = RoundButton("wing-skill", 180, kStoneTop, kStoneBottom, WingIcon);
    s.shieldSkill = RoundButton("shield-skill", 180, kStoneTop, kStoneBottom, ShieldIcon);
    s.forceFieldSkill =
        RoundButton("force-field-skill", 180, kStoneTop, kStoneBottom, ForceFieldIcon);
    s.bowAttack = RoundButton("bow-attack", kAttackButtonSize.w, kStoneTop, kStoneBottom, BowIcon);
    s.swordAttack =
        RoundButton("sword-attack", kAttackButtonSize.w, kStoneTop, kStoneBottom, SwordIcon);
    s.gameOverTitle = GameOverTitle(false);
    s.gameOverBloodyTitle = GameOverTitle(true);
    s.defaultOverlay = DefaultOverlay();
    s.bloodOverlay = BloodOverlay();
    s.bloodyTrap = BloodyTrap();
    s.continuePlate = ContinuePlate();
    s.gemSparkle = GemSparkle();
    s.focusFrame = FocusFrame();
    return s;
}

// The reference points into the cached service, so it must not outlive that service. Later calls
// with the same services return the same sprites without drawing.
const InterfaceSprites& InterfaceArt(eng::Services& services) {
    return services.GetOrProvide<InterfaceArtCache>().sprites;
}

}  // namespace game::art
