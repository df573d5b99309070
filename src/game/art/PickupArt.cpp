#include "game/art/PickupArt.h"

#include <cairo.h>

#include <cmath>

#include "engine/render/CairoCanvas.h"
#include "game/art/Palette.h"
#include "game/art/WorldArtParts.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace {
using parts::Alpha;
constexpr float kPpu = parts::kDetailPpu;
constexpr Color kGemLight = Color::Rgb(0x9be8ff);
constexpr Color kGemMid = Color::Rgb(0x3fb6f0);
constexpr Color kGemDeep = Color::Rgb(0x1f4fb0);
constexpr Color kQuiverLeather = Color::Rgb(0x7a4a2a);
constexpr Color kQuiverDark = Color::Rgb(0x4a2a16);
constexpr Color kQuiverTrim = Color::Rgb(0xd7a24a);
constexpr Color kFletch = Color::Rgb(0xd9483b);

int Pixels(float units) {
    return parts::DetailPixels(units);
}
}  // namespace

// A brilliant-cut gem seen from the side: a flat table, a crown of facets and a deep pavilion
// that narrows to the point; light from the upper left.
eng::Sprite GemSprite() {
    const int size = Pixels(kGemSize);
    const float s = static_cast<float>(size);
    CairoCanvas c(size, size);
    cairo_set_line_join(c.context(), CAIRO_LINE_JOIN_ROUND);
    const float cx = s / 2;
    const float top = s * 0.16f, girdle = s * 0.4f, point = s * 0.9f;
    const float table = s * 0.2f, wide = s * 0.44f;
    const Vec2 tl{cx - table, top}, tr{cx + table, top}, gl{cx - wide, girdle},
        gr{cx + wide, girdle}, tip{cx, point};
    // A soft glow so the gem stands out from the dark hills.
    c.SetRadialGradient({cx, s * 0.48f}, s * 0.5f,
                        {{0, Alpha(kGemLight, 0.35f)}, {1, Alpha(kGemLight, 0)}});
    c.Paint();
    // Pavilion facets, alternating dark and mid.
    const Vec2 girdlePoints[] = {
        gl, {cx - wide * 0.45f, girdle}, {cx, girdle}, {cx + wide * 0.45f, girdle}, gr};
    for (int i = 0; i < 4; ++i) {
        c.Polygon({girdlePoints[i], girdlePoints[i + 1], tip});
        c.SetColor(i % 2 == 0 ? kGemMid : kGemDeep);
        c.Fill();
    }
    // Crown: the table and the facets around it.
    c.Polygon({gl, tl, {cx - table * 0.3f, girdle}});
    c.SetColor(kGemLight);
    c.Fill();
    c.Polygon({tl, tr, {cx + table * 0.3f, girdle}, {cx - table * 0.3f, girdle}});
    c.SetLinearGradient({cx, top}, {cx, girdle}, {{0, Color::White()}, {1, kGemLight}});
    c.Fill();
    c.Polygon({tr, gr, {cx + table * 0.3f, girdle}});
    c.SetColor(kGemMid);
    c.Fill();
    // Outline and the girdle line.
    c.Polygon({tl, tr, gr, tip, gl});
    c.SetColor(pal::kInk);
    c.Stroke(s * 0.045f);
    c.MoveTo(gl);
    c.LineTo(gr);
    c.SetColor(Alpha(Color::White(), 0.5f));
    c.Stroke(s * 0.02f);
    return c.ToSprite("gem", kPpu);
}

// A four-pointed star of light with a soft halo; the gem's animation flashes it now and then.
eng::Sprite GemGlintSprite() {
    const int size = Pixels(kGemGlintSize);
    const float half = static_cast<float>(size) / 2;
    CairoCanvas c(size, size);
    c.SetRadialGradient({half, half}, half,
                        {{0, Alpha(Color::White(), 0.9f)},
                         {0.25f, Alpha(kGemLight, 0.45f)},
                         {1, Alpha(kGemLight, 0)}});
    c.Paint();
    c.Translate({half, half});
    const float l = half * 0.95f, n = half * 0.09f;
    c.Polygon({{0, -l}, {n, -n}, {l, 0}, {n, n}, {0, l}, {-n, n}, {-l, 0}, {-n, -n}});
    c.SetColor(Color::White());
    c.Fill();
    return c.ToSprite("gem-glint", kPpu);
}

eng::Sprite QuiverSprite() {
    const int w = Pixels(kQuiverSize.x), h = Pixels(kQuiverSize.y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    CairoCanvas c(w, h);
    cairo_set_line_cap(c.context(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.context(), CAIRO_LINE_JOIN_ROUND);
    c.SetRadialGradient({fw / 2, fh * 0.55f}, fw * 0.55f,
                        {{0, Alpha(pal::kGoldLight, 0.45f)}, {1, Alpha(pal::kGoldLight, 0)}});
    c.Paint();
    c.Translate({fw / 2, fh / 2});
    c.Rotate(14);
    // Arrows sticking out of the top: shafts, then red fletching.
    const float tubeTop = -fh * 0.18f, tubeBottom = fh * 0.4f, half = fw * 0.19f;
    for (float dx : {-half * 0.55f, 0.0f, half * 0.55f}) {
        const float top = tubeTop - fh * 0.2f - (dx == 0 ? 6 : 0);
        c.MoveTo({dx, tubeTop + 4});
        c.LineTo({dx, top});
        c.SetColor(pal::kInk);
        c.Stroke(5);
        c.MoveTo({dx, tubeTop + 4});
        c.LineTo({dx, top});
        c.SetColor(pal::kRope);
        c.Stroke(2.5f);
        c.Polygon({{dx, top + 14}, {dx - 7, top + 4}, {dx - 7, top - 8}, {dx, top}});
        c.SetColor(kFletch);
        c.FillPreserve();
        c.SetColor(pal::kInk);
        c.Stroke(1.5f);
        c.Polygon({{dx, top + 14}, {dx + 7, top + 4}, {dx + 7, top - 8}, {dx, top}});
        c.SetColor(kFletch);
        c.FillPreserve();
        c.SetColor(pal::kInk);
        c.Stroke(1.5f);
    }
    // The leather tube, a little wider at the mouth, with a gold trim and a strap.
    c.Polygon({{-half * 1.1f, tubeTop},
               {half * 1.1f, tubeTop},
               {half * 0.85f, tubeBottom},
               {-half * 0.85f, tubeBottom}});
    c.SetLinearGradient({-half, 0}, {half, 0},
                        {{0, kQuiverDark}, {0.4f, kQuiverLeather}, {1, kQuiverDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    for (float y : {tubeTop + 6, tubeBottom - 8}) {
        c.MoveTo({-half, y});
        c.LineTo({half, y});
        c.SetColor(kQuiverTrim);
        c.Stroke(4);
    }
    c.MoveTo({half * 1.05f, tubeTop + 14});
    c.CurveTo({half * 2.0f, tubeTop + 40}, {half * 1.8f, tubeBottom - 30},
              {half * 0.9f, tubeBottom - 18});
    c.SetColor(kQuiverDark);
    c.Stroke(4);
    return c.ToSprite("quiver", kPpu);
}

}  // namespace game::art
