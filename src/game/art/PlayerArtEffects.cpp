/*
 * Paints the platforms, the wings, the protections and the jump and hit effects in code. Each
 * function opens its own canvas, lays shapes down from back to front and turns the result into a
 * named sprite, so the order of the calls is the order of the layers. The functions share
 * constants but no changing state, and none needs another to have run first. Positions are canvas
 * pixels with y growing downward.
 */
#include <cairo.h>

#include <cmath>

#include "game/art/Palette.h"
#include "game/art/PlayerArtParts.h"

namespace game::art::parts {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace {

constexpr float kEffectPixelsPerUnit = 200;
constexpr Color kMoss = Color::Rgb(0x4f8a3c);
constexpr Color kMossLight = Color::Rgb(0x7cb552);
constexpr Color kRune = Color::Rgb(0x7df0e0);
constexpr Color kRuneStone = Color::Rgb(0x4a4470);
constexpr Color kRuneStoneDark = Color::Rgb(0x2c2850);

// Blades of grass along a top edge, placed by a fixed rule so the picture never changes.
void Grass(CairoCanvas& c, float from, float to, float top) {
    for (float x = from; x < to; x += 9) {
        // Blades are 7 to just under 16 px tall and lean from -4 to just under 4 px. At x = 12,
        // 87.6 mod 9 leaves 6.6, so h is 13.6. fmod keeps the sign of x, so the ranges hold only
        // for x of zero or more.
        const float h = 7 + std::fmod(x * 7.3f, 9.0f);
        const float lean = std::fmod(x * 3.1f, 8.0f) - 4;
        c.MoveTo({x, top + 2});
        c.LineTo({x + lean, top - h});
        c.LineTo({x + 5, top + 2});
        c.ClosePath();
        // The step of 9 is half the period of 18, so the greens alternate: x = 12 is light, x = 21
        // leaves 3 and is dark.
        c.SetColor(std::fmod(x, 2 * 9.0f) < 9 ? kMoss : kMossLight);
        c.Fill();
    }
}

}  // namespace

eng::Sprite BasePlatform() {
    // A ledge of stone with a mossy top; the top surface lies 20 px below the sprite's top edge.
    constexpr int kW = 480, kH = 150;
    // The room above the surface is for the grass: blades rise less than 16 px from y = 18, so
    // their tips stay just inside the canvas.
    constexpr float kTop = 20;
    CairoCanvas c(kW, kH);
    c.MoveTo({8, kTop + 4});
    c.LineTo({472, kTop + 4});
    c.LineTo({458, 58});
    c.LineTo({420, 76});
    c.LineTo({392, 100});
    c.LineTo({330, 108});
    c.LineTo({290, 140});
    c.LineTo({238, 128});
    c.LineTo({196, 146});
    c.LineTo({150, 110});
    c.LineTo({96, 96});
    c.LineTo({52, 70});
    c.LineTo({22, 52});
    c.ClosePath();
    c.SetLinearGradient({0, kTop}, {0, kH},
                        {{0, pal::kStoneLight}, {0.55f, pal::kStoneDark}, {1, pal::kStoneEdge}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    c.SetColor(Color{0.1f, 0.08f, 0.15f, 0.45f});  // cracks between the blocks
    for (Vec2 a : {Vec2{120, 30}, Vec2{250, 30}, Vec2{372, 30}}) {
        c.MoveTo(a);
        c.LineTo(a + Vec2{-10, 26});
        c.LineTo(a + Vec2{4, 46});
        c.Stroke(3);
    }
    c.MoveTo({60, 52});
    c.LineTo({420, 56});
    c.Stroke(2.5f);
    c.RoundedRect(4, kTop - 4, kW - 8, 14, 7);  // moss cap
    c.SetLinearGradient({0, kTop - 4}, {0, kTop + 10}, {{0, kMossLight}, {1, kMoss}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    Grass(c, 12, kW - 12, kTop - 2);
    return c.ToSprite("base-platform", kEffectPixelsPerUnit);
}

eng::Sprite AirPlatform() {
    // A floating rune stone with a glow beneath; the top surface lies 14 px below the top edge.
    constexpr int kW = 320, kH = 100;
    constexpr float kTop = 14;
    CairoCanvas c(kW, kH);
    // Painted first, so the stone covers its upper part. The light is gone 120 px from the centre,
    // short of the ellipse's 150 px half-width, so the ends show no edge.
    c.SetRadialGradient({kW / 2.0f, 88}, 120,
                        {{0, Color{kRune.r, kRune.g, kRune.b, 0.45f}}, {1, Color::Clear()}});
    c.Ellipse({kW / 2.0f, 88}, 150, 14);
    c.Fill();
    c.MoveTo({10, kTop});
    c.LineTo({310, kTop});
    c.LineTo({296, 40});
    c.LineTo({240, 58});
    c.LineTo({200, 84});
    c.LineTo({160, 70});
    c.LineTo({118, 86});
    c.LineTo({80, 58});
    c.LineTo({24, 40});
    c.ClosePath();
    c.SetLinearGradient({0, kTop}, {0, 86}, {{0, kRuneStone}, {1, kRuneStoneDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    c.SetColor(kRune);  // runes along the face
    for (int i = 0; i < 6; ++i) {
        const float x = 52.0f + 44.0f * i;
        c.MoveTo({x, 26});
        c.LineTo({x + 8, 36});
        c.LineTo({x, 46});
        c.MoveTo({x + 12, 26});
        c.LineTo({x + 12, 46});
        c.Stroke(3);
    }
    c.RoundedRect(6, kTop - 6, kW - 12, 12, 6);
    c.SetLinearGradient({0, kTop - 6}, {0, kTop + 6}, {{0, Color::Rgb(0x9a94c8)}, {1, kRuneStone}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    return c.ToSprite("air-platform", kEffectPixelsPerUnit);
}

eng::Sprite DoubleJumpBurst() {
    // Two rings of wind seen from the side, with a few sparks.
    constexpr int kW = 260, kH = 120;
    const Vec2 centre{kW / 2.0f, kH / 2.0f};
    CairoCanvas c(kW, kH);
    // A round gradient in a flat ellipse fades out fully only at the left and right ends. At the
    // top and bottom, 50 of 120 px out, the alpha is still about 0.2.
    c.SetRadialGradient(centre, 120, {{0, Color{1, 1, 1, 0.35f}}, {1, Color::Clear()}});
    c.Ellipse(centre, 120, 50);
    c.Fill();
    c.SetColor(Color{1, 1, 1, 0.9f});
    c.Ellipse(centre, 110, 30);
    c.Stroke(7);
    c.SetColor(Color{pal::kGoldLight.r, pal::kGoldLight.g, pal::kGoldLight.b, 0.85f});
    c.Ellipse(centre + Vec2{0, 10}, 70, 18);
    c.Stroke(5);
    for (int i = 0; i < 8; ++i) {
        const float a = i * eng::kPi / 4 + 0.3f;
        const Vec2 at = centre + Vec2{std::cos(a) * 118, std::sin(a) * 44};
        c.SetColor(Color::White());
        c.Circle(at, 4);
        c.Fill();
    }
    return c.ToSprite("double-jump-burst", kEffectPixelsPerUnit);
}

eng::Sprite HitSpark() {
    constexpr int kS = 160;
    const Vec2 centre{kS / 2.0f, kS / 2.0f};
    CairoCanvas c(kS, kS);
    c.SetRadialGradient(centre, 78, {{0, Color{1, 0.95f, 0.7f, 0.9f}}, {1, Color::Clear()}});
    c.Circle(centre, 78);
    c.Fill();
    cairo_t* cr = c.context();
    for (int i = 0; i < 16; ++i) {  // a star of long and short rays
        // Sixteen steps of 22.5 degrees make the full turn, each followed by a notch at 14 px. Ray
        // 0 ends at (154, 80), the shorter ray 1 near (117, 95).
        const float a = i * eng::kPi / 8;
        const float r = i % 2 == 0 ? 74.0f : 40.0f;
        const Vec2 p = centre + Vec2{std::cos(a) * r, std::sin(a) * r};
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        const float b = a + eng::kPi / 16;
        const Vec2 q = centre + Vec2{std::cos(b) * 14, std::sin(b) * 14};
        cairo_line_to(cr, q.x, q.y);
    }
    c.ClosePath();
    c.SetColor(pal::kGoldLight);
    c.FillPreserve();
    c.SetColor(pal::kGoldDark);
    c.Stroke(2.5f);
    c.SetColor(Color::White());
    c.Circle(centre, 14);
    c.Fill();
    return c.ToSprite("hit-spark", kEffectPixelsPerUnit);
}

eng::Sprite Wings() {
    // Two feathered wings fanned up behind the shoulders.
    constexpr int kW = 340, kH = 230;
    CairoCanvas c(kW, kH);
    for (int side = -1; side <= 1; side += 2) {
        // From the shortest and flattest feather, 86 px at 94 degrees, to the longest and
        // steepest, 150 px at 26 degrees, so that the long ones lie on top.
        for (int i = 4; i >= 0; --i) {
            const float spread = 26.0f + 17.0f * i;
            const float length = 150.0f - 16.0f * i;
            c.Save();
            c.Translate({kW / 2.0f + side * 12.0f, 150});
            c.Rotate(side * spread);
            // The ellipse ends at the origin, so the turn swings the feather about its root, and
            // the gradient set in the same frame runs along it.
            c.Ellipse({0, -length / 2}, 16, length / 2);
            c.SetLinearGradient({0, -length}, {0, 0},
                                {{0, Color::White()}, {1, Color::Rgb(0xf3dfa8)}});
            c.FillPreserve();
            c.SetColor(pal::kInk);
            c.Stroke(3);
            c.Restore();
        }
    }
    return c.ToSprite("wings", kEffectPixelsPerUnit);
}

eng::Sprite Shield() {
    constexpr int kS = 340;
    const Vec2 centre{kS / 2.0f, kS / 2.0f};
    CairoCanvas c(kS, kS);
    c.SetRadialGradient(centre, 166,
                        {{0, Color{0.5f, 0.9f, 1, 0.05f}},
                         {0.8f, Color{0.45f, 0.85f, 1, 0.3f}},
                         {1, Color{0.8f, 1, 1, 0.75f}}});
    c.Circle(centre, 164);
    c.Fill();
    c.SetColor(Color{0.85f, 1, 1, 0.9f});
    c.Circle(centre, 162);
    c.Stroke(4);
    cairo_t* cr = c.context();  // a highlight on the upper left
    // cairo_arc draws a line from any current point to its start, so the arc gets a sub-path of
    // its own. With y pointing down, angles grow clockwise: 198 to 261 degrees is the upper left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, 130, eng::kPi * 1.1, eng::kPi * 1.45);
    c.SetColor(Color{1, 1, 1, 0.7f});
    c.Stroke(10);
    return c.ToSprite("shield", kEffectPixelsPerUnit);
}

eng::Sprite ForceField() {
    constexpr int kS = 380;
    const Vec2 centre{kS / 2.0f, kS / 2.0f};
    CairoCanvas c(kS, kS);
    cairo_t* cr = c.context();
    // A clip can only be narrowed, so the state is saved here and restored before the rim, which
    // would otherwise be cut at 184 px.
    c.Save();
    c.Circle(centre, 184);
    cairo_clip(cr);
    c.SetRadialGradient(centre, 186,
                        {{0, Color{0.6f, 0.3f, 1, 0.05f}}, {1, Color{0.7f, 0.4f, 1, 0.45f}}});
    c.Paint();
    c.SetColor(Color{0.85f, 0.7f, 1, 0.5f});  // a honeycomb of hexagons
    constexpr float kR = 26;
    // Both loops start one cell outside the canvas so that the honeycomb reaches the disc's edge
    // all round; the clip trims the rest.
    for (int row = -1; row < 10; ++row) {
        for (int col = -1; col < 10; ++col) {
            const float x = col * kR * 1.5f;
            // Odd columns drop by half a cell, which interlocks the hexagons. The test is != 0
            // because -1 % 2 is -1, so column -1 shifts too.
            const float y = row * kR * 1.732f + (col % 2 != 0 ? kR * 0.866f : 0);
            for (int k = 0; k <= 6; ++k) {
                const float a = k * eng::kPi / 3;
                const Vec2 p{x + std::cos(a) * kR, y + std::sin(a) * kR};
                if (k == 0)
                    c.MoveTo(p);
                else
                    c.LineTo(p);
            }
            // Each cell is stroked on its own, so an edge shared by two cells is painted twice and
            // comes out at an alpha near 0.75, not 0.5.
            c.Stroke(2);
        }
    }
    c.Restore();
    c.SetColor(Color{0.9f, 0.8f, 1, 0.95f});
    c.Circle(centre, 183);
    c.Stroke(5);
    return c.ToSprite("force-field", kEffectPixelsPerUnit);
}

}  // namespace game::art::parts
