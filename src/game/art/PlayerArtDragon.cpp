// The dragon of the hidden flight: a long ember-red body facing right with the rider's saddle on
// its back, and one wing drawn apart so it can beat.
#include <cairo.h>

#include "game/art/Palette.h"
#include "game/art/PlayerArtParts.h"

namespace game::art::parts {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace {
constexpr float kDragonPixelsPerUnit = 200;
constexpr Color kScale = Color::Rgb(0xb8323a);
constexpr Color kScaleDark = Color::Rgb(0x6e1a2a);
constexpr Color kBelly = Color::Rgb(0xf0b35a);
constexpr Color kMembrane = Color::Rgb(0xd9574a);
constexpr Color kHorn = Color::Rgb(0xf3e6c4);
}  // namespace

eng::Sprite DragonBody() {
    constexpr int kW = 680, kH = 300;
    CairoCanvas c(kW, kH);
    // The tail: a tapering curve off to the left with a spade at its tip.
    c.MoveTo({250, 150});
    c.CurveTo({170, 150}, {110, 210}, {30, 170});
    c.CurveTo({90, 190}, {160, 180}, {250, 185});
    c.ClosePath();
    FillAndOutline(c, kScale, 4);
    c.Polygon({{30, 170}, {8, 140}, {44, 156}, {20, 196}});
    FillAndOutline(c, kScaleDark, 3);
    // Legs tucked under the body.
    for (float x : {300.0f, 420.0f}) {
        c.Polygon({{x, 200}, {x + 30, 200}, {x + 44, 262}, {x + 8, 250}});
        FillAndOutline(c, kScaleDark, 3);
    }
    // The body and the belly plates.
    c.Ellipse({360, 165}, 130, 52);
    c.SetLinearGradient({0, 110}, {0, 220}, {{0, kScale}, {1, kScaleDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    c.Save();
    c.Ellipse({360, 165}, 130, 52);
    cairo_clip(c.context());
    c.Ellipse({360, 222}, 120, 30);
    c.SetColor(kBelly);
    c.Fill();
    c.SetColor(Color{0.45f, 0.2f, 0.1f, 0.5f});
    for (float x = 270; x < 460; x += 26) {
        c.MoveTo({x, 196});
        c.LineTo({x + 6, 222});
        c.Stroke(2.5f);
    }
    c.Restore();
    // The neck and the head, looking ahead.
    c.MoveTo({460, 130});
    c.CurveTo({520, 110}, {540, 70}, {560, 60});
    c.LineTo({600, 84});
    c.CurveTo({560, 110}, {530, 160}, {478, 190});
    c.ClosePath();
    FillAndOutline(c, kScale, 4);
    c.MoveTo({540, 50});
    c.CurveTo({580, 34}, {640, 48}, {672, 74});
    c.LineTo({640, 96});
    c.CurveTo({610, 100}, {570, 96}, {548, 86});
    c.ClosePath();
    FillAndOutline(c, kScale, 4);
    c.Polygon({{552, 46}, {520, 12}, {566, 40}});  // horns
    FillAndOutline(c, kHorn, 3);
    c.Polygon({{574, 38}, {556, 4}, {590, 36}});
    FillAndOutline(c, kHorn, 3);
    c.SetColor(Color::Rgb(0xffe15a));  // the eye
    c.Ellipse({604, 62}, 9, 6);
    c.Fill();
    c.SetColor(pal::kInk);
    c.Ellipse({606, 62}, 3, 5);
    c.Fill();
    c.MoveTo({650, 84});  // the mouth line
    c.LineTo({612, 88});
    c.Stroke(3);
    // Spines along the back, and the saddle the rider sits on.
    for (float x = 250; x < 450; x += 34) {
        if (x > 300 && x < 400)
            continue;
        c.Polygon({{x, 122}, {x + 14, 96}, {x + 26, 120}});
        FillAndOutline(c, kScaleDark, 3);
    }
    c.RoundedRect(300, 104, 100, 26, 10);
    c.SetLinearGradient({0, 104}, {0, 130}, {{0, Color::Rgb(0x8a5a32)}, {1, Color::Rgb(0x5a3a1e)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    return c.ToSprite("dragon-body", kDragonPixelsPerUnit);
}

eng::Sprite DragonWing() {
    // A bat-like wing rising from its root at the bottom centre; the pivot is the root.
    constexpr int kW = 360, kH = 280;
    CairoCanvas c(kW, kH);
    const Vec2 root{180, 272};
    c.MoveTo(root);
    c.LineTo({40, 40});
    c.CurveTo({90, 10}, {200, 0}, {340, 20});
    c.CurveTo({300, 90}, {300, 150}, {250, 160});
    c.CurveTo({230, 190}, {210, 230}, root);
    c.ClosePath();
    c.SetLinearGradient({0, 0}, {0, kH}, {{0, kMembrane}, {1, kScaleDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    c.SetColor(kScaleDark);  // the finger bones
    for (Vec2 tip : {Vec2{40, 40}, Vec2{150, 10}, Vec2{250, 12}, Vec2{340, 20}}) {
        c.MoveTo(root);
        c.LineTo(tip);
        c.Stroke(5);
    }
    return c.ToSprite("dragon-wing", kDragonPixelsPerUnit,
                      {root.x / kW, 1 - root.y / static_cast<float>(kH)});
}

}  // namespace game::art::parts
