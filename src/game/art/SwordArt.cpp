/*
 * Draws a sword picture from one row of a shape table plus the matching weapon look, which
 * supplies the metal, edge and slash colours. SwordPicture brings a bad index into range and hands
 * the drawing to the asset store under a name. DrawSword then paints blade, grip, guard and pommel
 * in that order on one canvas, so later parts cover the joints of earlier ones. The parts share
 * pixel constants measured from the grip, which is also the sprite's pivot. Blades are sampled as
 * a spine with two edges, while guards and pommels are fixed outlines chosen by a switch.
 */
#include "game/art/SwordArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Assets.h"
#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/Palette.h"
#include "game/art/PlayerArt.h"

namespace game::art {

namespace {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;
using parts::InkFill;
using parts::WithAlpha;

// The picture is 260 by 76 pixels, so the sword's axis runs along y = 38. Canvas y grows
// downwards: offsets subtracted from kMid go up, added ones go down.
constexpr float kW = kSwordPictureSize.w, kH = kSwordPictureSize.h;
constexpr float kMid = kH / 2;
constexpr float kGripX = 40;  // the pivot
// The header gives the blade's start in world units, so multiplying by the pixel density brings it
// back to 32 pixels and the base lands at x = 40 + 32 = 72. The longest blade, 184 pixels, ends at
// 256. That matches kSwordBladeEnd, 216 pixels from the grip, and leaves 4 pixels of the canvas
// free.
constexpr float kBladeBase = kGripX + kSwordBladeStart * kSwordPixelsPerUnit;
constexpr float kPi = 3.14159265f;

// SampleBlade has one case per value. A new blade needs a case there, or it falls through to a
// plain strip without a point.
enum class Blade {
    Straight,   // parallel edges, short point
    Long,       // slimmer and longer, long point
    Leaf,       // swells before the point
    Sabre,      // curves up towards the tip
    Crystal,    // stepped facets like an icicle
    Flame,      // rippling edges
    Talon,      // straight, then hooks down at the tip
    Lightning,  // zigzag spine
    Kris,       // waves along its length
    Wave,       // widens to a broad, up-swept tip
    Thorn,      // thorns along the lower edge
    Rapier,     // a needle
    Cleaver,    // deep, with a square tip and teeth on the back
    Spire,      // tapers the whole way
    Crescent,   // a deep moon curve
    Star,       // slim, with a glowing star at the point
};
// DrawGuard turns the chosen value into an outline around the point where blade and grip meet.
// Several guards are deliberately lopsided about the axis, so upper and lower halves can't be
// assumed to mirror.
enum class Guard {
    Bar,
    Quillons,
    Disc,
    Knuckle,
    Spiked,
    Winged,
    Swept,
    Cross,
    Asymmetric,
    Crescent,
    Thorny,
    Cup,
    Heavy,
    Sun,
    Horns,
    StarGuard
};
// The value decides both the outline and where the fill comes from: the guard's colour, the weapon
// look or the palette.
enum class Pommel { Ball, Disc, Fang, Gem, Shard, Ring, Claw, Spike, Crescent, Star };

// One row describes a whole sword apart from its metal, edge and slash colours, which come from
// the weapon look at drawing time. Lengths are canvas pixels, not world units.
struct SwordShape {
    Blade blade;
    float length;  // pixels from the blade's base to the tip
    float width;   // half the blade's depth at the base, pixels
    Guard guard;
    Color guardColor;
    Color wrap;  // the grip's binding
    Pommel pommel;
    bool glows;  // a soft aura in the slash colour
};

// The row number is the sword index, so reordering rows gives existing swords another appearance.
// A row's length must not pass 184, or the blade outgrows both the header's collider range and
// soon the canvas. If kSwordCount grows without a new row, the array fills the gap with zeroed
// shapes of no length.
const std::array<SwordShape, kSwordCount> kShapes = {{
    {Blade::Straight, 160, 9, Guard::Bar, pal::kStoneLight, pal::kLeather, Pommel::Ball, false},
    {Blade::Long, 176, 7, Guard::Quillons, Color::Rgb(0x6d7480), Color::Rgb(0x2b2838), Pommel::Disc,
     false},
    {Blade::Leaf, 150, 8, Guard::Disc, Color::Rgb(0x8a5a2b), Color::Rgb(0x4a2e1a), Pommel::Fang,
     false},
    {Blade::Sabre, 170, 8, Guard::Knuckle, pal::kGoldDark, Color::Rgb(0x7a1f2b), Pommel::Gem,
     false},
    {Blade::Crystal, 166, 10, Guard::Spiked, Color::Rgb(0xa8d8f0), Color::Rgb(0x24456a),
     Pommel::Shard, true},
    {Blade::Flame, 168, 9, Guard::Winged, Color::Rgb(0x5a2a20), Color::Rgb(0x2a1410), Pommel::Ring,
     true},
    {Blade::Talon, 158, 8, Guard::Swept, Color::Rgb(0x2f6b4f), Color::Rgb(0x1e3a2a), Pommel::Claw,
     false},
    {Blade::Lightning, 172, 8, Guard::Cross, Color::Rgb(0x4a5a8a), Color::Rgb(0x1c2340),
     Pommel::Ball, true},
    {Blade::Kris, 156, 7, Guard::Asymmetric, Color::Rgb(0x2b2440), pal::kInk, Pommel::Ring, true},
    {Blade::Wave, 164, 8, Guard::Crescent, Color::Rgb(0x1f5a6a), Color::Rgb(0x143640), Pommel::Disc,
     false},
    {Blade::Thorn, 166, 8, Guard::Thorny, Color::Rgb(0x4a3a22), Color::Rgb(0x2f3a1a), Pommel::Spike,
     false},
    {Blade::Rapier, 182, 4, Guard::Cup, pal::kGoldLight, Color::Rgb(0x8a3a6a), Pommel::Gem, false},
    {Blade::Cleaver, 150, 14, Guard::Heavy, Color::Rgb(0x1c1930), Color::Rgb(0x5a1a1a),
     Pommel::Spike, true},
    {Blade::Spire, 184, 10, Guard::Sun, pal::kGoldDark, Color::Rgb(0x8a4a10), Pommel::Star, true},
    {Blade::Crescent, 160, 9, Guard::Horns, Color::Rgb(0x3a0c14), pal::kInk, Pommel::Crescent,
     true},
    {Blade::Star, 176, 6, Guard::StarGuard, Color::Rgb(0xc0c8ff), Color::Rgb(0x2a2f6a),
     Pommel::Star, true},
}};

// A closed path through the points.
void Path(CairoCanvas& c, const std::vector<Vec2>& points) {
    // The list must hold at least one point, since front() on an empty vector is undefined. The
    // path is only laid down here; the caller fills or strokes it.
    c.MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        c.LineTo(points[i]);
    c.ClosePath();
}

// A star of `arms` points around `at`.
void StarPath(CairoCanvas& c, Vec2 at, float outer, float inner, int arms) {
    // Outer and inner points alternate, so a star takes arms * 2 vertices. Starting at -kPi / 2
    // puts the first outer point straight up. With five arms the vertices lie 36 degrees apart,
    // with four arms 45.
    std::vector<Vec2> points;
    for (int i = 0; i < arms * 2; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(arms) - kPi / 2;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(at + Vec2{std::cos(a), std::sin(a)} * r);
    }
    Path(c, points);
}

// The blade as two edges, sampled from base (t = 0) to tip (t = 1): the spine's height above the
// axis and the half depth on each side.
struct BladeSample {
    // Values are pixels in canvas direction: a negative spine lifts the blade and a positive one
    // lowers it. The upper edge ends up at kMid + spine - above and the lower one at kMid + spine
    // + below, so the two depths are normally not negative.
    float spine, above, below;
};

float Taper(float t, float from) {
    return t < from ? 1 : std::max(0.0f, (1 - t) / (1 - from));
}

// Smooth shapes depend only on t, the fraction of the length. Teeth and zigzags use the sample
// number i instead, so that they fall exactly on sampled points; their spacing therefore changes
// with kBladeSamples.
BladeSample SampleBlade(const SwordShape& s, float t, int i) {
    const float w = s.width;
    switch (s.blade) {
        case Blade::Straight:
            return {0, w * Taper(t, 0.86f), w * Taper(t, 0.86f)};
        case Blade::Long:
            return {0, w * Taper(t, 0.72f), w * Taper(t, 0.72f)};
        case Blade::Leaf: {
            // The sine runs through half a turn by t = 0.85 and is held at zero after that. With a
            // width of 8 the half depth peaks at 8 * 1.7 = 13.6 pixels near t = 0.43, before the
            // taper starts at 0.7.
            const float swell = w * (1 + 0.7f * std::sin(kPi * std::min(t / 0.85f, 1.0f)));
            return {0, swell * Taper(t, 0.7f), swell * Taper(t, 0.7f)};
        }
        case Blade::Sabre:
            // The squared term keeps the blade level near the guard and lifts the tip by 22
            // pixels. The lower side is the deeper one, which gives the belly of the curve.
            return {-22 * t * t, w * 0.6f * Taper(t, 0.8f), w * (1.2f - 0.3f * t) * Taper(t, 0.8f)};
        case Blade::Crystal: {
            // The floor holds the depth constant within each fifth of the blade. A width of 10
            // gives half depths of 10, 8.2, 6.4, 4.6 and 2.8, with the taper cutting into the last
            // fifth.
            const float step = 1 - 0.18f * std::floor(t * 5);
            return {0, w * step * Taper(t, 0.84f), w * step * Taper(t, 0.84f)};
        }
        case Blade::Flame: {
            const float ripple = w * (1 + 0.35f * std::sin(t * 7 * kPi));
            return {0, ripple * Taper(t, 0.82f), ripple * Taper(t, 0.82f)};
        }
        case Blade::Talon: {
            // The bend starts from zero at t = 0.72, so the spine has no kink there, and reaches
            // 240 * 0.28 * 0.28, about 19 pixels below the axis, at the tip.
            const float hook = t > 0.72f ? 60 * (t - 0.72f) * (t - 0.72f) * 4 : 0;
            return {hook, w * Taper(t, 0.78f), w * 0.8f * Taper(t, 0.9f)};
        }
        case Blade::Lightning: {
            // Four samples make one zigzag: 0, up 6, 0, down 6, shrinking to half that size
            // towards the tip. Sample 24 is a multiple of four, so the point returns to the axis.
            const float zig = (i % 4 == 1 ? -6.0f : i % 4 == 3 ? 6.0f : 0.0f) * (1 - t * 0.5f);
            return {zig, w * Taper(t, 0.8f), w * Taper(t, 0.8f)};
        }
        case Blade::Kris:
            return {5 * std::sin(t * 5 * kPi) * (1 - t * 0.6f), w * Taper(t, 0.8f),
                    w * Taper(t, 0.8f)};
        case Blade::Wave:
            return {-10 * t * t, w * (0.8f + 0.6f * t) * Taper(t, 0.9f),
                    w * (1 + 0.9f * t * t) * Taper(t, 0.86f)};
        case Blade::Thorn: {
            // Odd samples stick out 6 pixels below and even ones fall back to the edge, giving
            // saw-like thorns. The t < 0.85 limit stops them after sample 19, which keeps the
            // point itself smooth.
            const float tooth = i % 2 == 1 && t < 0.85f ? 6.0f : 0.0f;
            return {0, w * Taper(t, 0.82f), (w + tooth) * Taper(t, 0.82f)};
        }
        case Blade::Rapier:
            return {0, w * (1 - 0.5f * t), w * (1 - 0.5f * t)};
        case Blade::Cleaver: {
            // The depth holds until t = 0.93 and closes within the last 7 percent. Sample 22 is
            // still full, sample 23 is at about 0.6 and sample 24 is zero, which reads as a square
            // end.
            const float square = t > 0.93f ? (1 - t) / 0.07f : 1;
            const float teeth = i % 2 == 1 && t > 0.1f && t < 0.8f ? 4.0f : 0.0f;
            return {2, (w * 0.55f + teeth) * square, w * (1 + 0.25f * t) * square};
        }
        case Blade::Spire:
            return {0, w * (1 - t), w * (1 - t)};
        case Blade::Crescent:
            return {-30 * t * t, w * (1 - 0.4f * t) * Taper(t, 0.75f),
                    w * (0.8f + 0.6f * std::sin(kPi * t)) * Taper(t, 0.8f)};
        case Blade::Star:
            return {0, w * Taper(t, 0.9f), w * Taper(t, 0.9f)};
    }
    // Reached only by a value outside the enumerators, because the cases above cover them all.
    return {0, w, w};
}

// This counts intervals, so DrawBlade takes 25 samples, 0 to 24. Keep it a multiple of four for
// the lightning blade's tip, and expect the number of teeth and thorns to follow it.
constexpr int kBladeSamples = 24;

// Samples the shape once into three lists and reuses them: the two edges for the outline, the
// spine for the fuller and the top edge for the highlight.
void DrawBlade(CairoCanvas& c, const SwordShape& s, const WeaponLook& look) {
    std::vector<Vec2> top, bottom, spine;
    for (int i = 0; i <= kBladeSamples; ++i) {
        const float t = static_cast<float>(i) / kBladeSamples;
        const BladeSample b = SampleBlade(s, t, i);
        const float x = kBladeBase + t * s.length;
        top.push_back({x, kMid + b.spine - b.above});
        bottom.push_back({x, kMid + b.spine + b.below});
        spine.push_back({x, kMid + b.spine});
    }
    std::vector<Vec2> outline = top;
    // The upper edge runs from base to tip and the lower one is added in reverse. Without the
    // reversal the outline would cross itself between tip and base.
    outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
    if (s.glows) {
        Path(c, outline);
        c.SetColor(WithAlpha(look.slash, 0.35f));
        // The aura is two strokes on one path, a wide faint one and a narrower stronger one,
        // reaching 7 and 4 pixels outside the outline. It has to come before the fill, which hides
        // its inner half. The second stroke uses the path up, so the outline is laid down again
        // below.
        c.StrokePreserve(14);
        c.SetColor(WithAlpha(look.slash, 0.5f));
        c.Stroke(8);
    }
    Path(c, outline);
    // The gradient is tied to the canvas, not to the blade: plain metal starts at 0.45 * 40 = 18
    // pixels down, 2 pixels above the axis. Blades that curve upwards therefore get brighter
    // towards the tip.
    c.SetLinearGradient({0, kMid - 20}, {0, kMid + 20},
                        {{0, look.edge}, {0.45f, look.metal}, {1, look.metal}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    // A fuller down the middle and a bright line along the upper edge.
    c.SetColor(WithAlpha(pal::kInk, 0.35f));
    c.MoveTo(spine.front() + Vec2{4, 0});
    // The groove ends at sample 15, about 62 percent of the length, before the blades narrow to a
    // point. It follows the spine, so it bends with curved blades.
    for (int i = 1; i < kBladeSamples * 2 / 3; ++i)
        c.LineTo(spine[static_cast<size_t>(i)]);
    // Only the rapier, with a half depth of 4, takes the thin line; the wider one would fill most
    // of its blade.
    c.Stroke(s.width > 5 ? 2.5f : 1.2f);
    c.SetColor(WithAlpha(look.edge, 0.9f));
    c.MoveTo(top.front() + Vec2{2, 2});
    // The line sits 2 pixels below the edge because the ink outline covers the first 1.5. It stops
    // two samples before the tip, where a lowered line would leave the narrowing blade.
    for (int i = 1; i < kBladeSamples - 1; ++i)
        c.LineTo(top[static_cast<size_t>(i)] + Vec2{0, 2});
    c.Stroke(1.6f);
    if (s.blade == Blade::Star) {
        // The star can be placed on the axis because this blade's spine is straight. Its tip is at
        // x = 248, so an outer radius of 9 still fits the 260-pixel canvas.
        StarPath(c, {kBladeBase + s.length, kMid}, 9, 3.5f, 4);
        c.SetColor(look.slash);
        c.FillPreserve();
        c.SetColor(Color::White());
        c.Stroke(1.5f);
    }
}

// Most cases only lay down a path and leave colouring to the shared fill after the switch. The
// centre is 6 pixels behind the blade's base, where the guard hides the gap between grip and
// blade.
void DrawGuard(CairoCanvas& c, const SwordShape& s, const WeaponLook& look) {
    const float x = kBladeBase - 6;
    const Color fill = s.guardColor;
    switch (s.guard) {
        case Guard::Bar:
            c.RoundedRect(x - 4, kMid - 20, 9, 40, 3);
            break;
        case Guard::Quillons:
            c.Polygon({{x - 4, kMid - 8},
                       {x + 8, kMid - 26},
                       {x + 4, kMid - 8},
                       {x + 4, kMid + 8},
                       {x + 8, kMid + 26},
                       {x - 4, kMid + 8}});
            break;
        case Guard::Disc:
            c.Ellipse({x, kMid}, 6, 17);
            break;
        case Guard::Knuckle:
            // A bow from the guard round the knuckles back to the pommel.
            c.SetColor(pal::kInk);
            // The bow is an open curve, so it is stroked here instead of being filled later. An
            // ink stroke of 8 under a coloured one of 4 leaves a 2-pixel dark edge on both sides.
            // A stroke consumes its path, hence the curve is given twice.
            c.MoveTo({x, kMid + 10});
            c.CurveTo({x - 6, kMid + 30}, {kGripX - 30, kMid + 30}, {kGripX - 28, kMid + 6});
            c.Stroke(8);
            c.SetColor(fill);
            c.MoveTo({x, kMid + 10});
            c.CurveTo({x - 6, kMid + 30}, {kGripX - 30, kMid + 30}, {kGripX - 28, kMid + 6});
            c.Stroke(4);
            c.Polygon(
                {{x - 5, kMid - 16}, {x + 6, kMid - 10}, {x + 6, kMid + 12}, {x - 5, kMid + 12}});
            break;
        case Guard::Spiked:
            c.Polygon({{x - 4, kMid - 8},
                       {x - 2, kMid - 28},
                       {x + 2, kMid - 14},
                       {x + 6, kMid - 24},
                       {x + 5, kMid - 8},
                       {x + 5, kMid + 8},
                       {x + 6, kMid + 24},
                       {x + 2, kMid + 14},
                       {x - 2, kMid + 28},
                       {x - 4, kMid + 8}});
            break;
        case Guard::Winged:
            c.Polygon({{x + 4, kMid - 6},
                       {x - 14, kMid - 30},
                       {x - 2, kMid - 26},
                       {x - 8, kMid - 18},
                       {x + 6, kMid - 12},
                       {x + 6, kMid + 12},
                       {x - 8, kMid + 18},
                       {x - 2, kMid + 26},
                       {x - 14, kMid + 30},
                       {x + 4, kMid + 6}});
            break;
        case Guard::Swept:
            c.Polygon({{x - 4, kMid - 6},
                       {x - 16, kMid - 24},
                       {x - 6, kMid - 22},
                       {x + 6, kMid - 6},
                       {x + 6, kMid + 6},
                       {x - 6, kMid + 22},
                       {x - 16, kMid + 24},
                       {x - 4, kMid + 6}});
            break;
        case Guard::Cross:
            c.Polygon({{x - 3, kMid - 24},
                       {x + 3, kMid - 30},
                       {x + 5, kMid - 24},
                       {x + 5, kMid + 24},
                       {x + 3, kMid + 30},
                       {x - 3, kMid + 24}});
            break;
        case Guard::Asymmetric:
            c.Polygon({{x - 4, kMid - 8},
                       {x + 10, kMid - 22},
                       {x + 6, kMid - 6},
                       {x + 6, kMid + 10},
                       {x - 6, kMid + 16},
                       {x - 4, kMid + 6}});
            break;
        case Guard::Crescent:
            c.MoveTo({x - 8, kMid - 24});
            // Two curves share their end points and the second bows less, which leaves a moon
            // between them. On the axis they pass x + 7 and x - 0.5, so it is 7.5 pixels thick
            // there.
            c.CurveTo({x + 12, kMid - 12}, {x + 12, kMid + 12}, {x - 8, kMid + 24});
            c.CurveTo({x + 2, kMid + 10}, {x + 2, kMid - 10}, {x - 8, kMid - 24});
            c.ClosePath();
            break;
        case Guard::Thorny:
            c.RoundedRect(x - 3, kMid - 18, 8, 36, 3);
            c.Polygon({{x - 2, kMid - 16}, {x + 10, kMid - 26}, {x + 4, kMid - 10}});
            c.Polygon({{x - 2, kMid + 16}, {x - 12, kMid + 26}, {x + 2, kMid + 8}});
            break;
        case Guard::Cup:
            c.MoveTo({x + 6, kMid - 16});
            c.CurveTo({x - 10, kMid - 16}, {x - 10, kMid + 16}, {x + 6, kMid + 16});
            c.ClosePath();
            break;
        case Guard::Heavy:
            c.RoundedRect(x - 8, kMid - 22, 14, 44, 4);
            break;
        case Guard::Sun:
            StarPath(c, {x, kMid}, 22, 11, 8);
            break;
        case Guard::Horns:
            c.Polygon({{x - 4, kMid - 8},
                       {x + 14, kMid - 28},
                       {x + 4, kMid - 6},
                       {x + 4, kMid + 6},
                       {x + 14, kMid + 28},
                       {x - 4, kMid + 8}});
            break;
        case Guard::StarGuard:
            StarPath(c, {x, kMid}, 20, 7, 4);
            break;
    }
    InkFill(c, fill, 3);
    // These three guards get a small boss in the slash colour, painted after the main fill so that
    // it stays on top.
    if (s.guard == Guard::Sun || s.guard == Guard::StarGuard || s.guard == Guard::Cup) {
        c.Circle({x, kMid}, 4.5f);
        InkFill(c, look.slash, 2);
    }
}

void DrawGrip(CairoCanvas& c, const SwordShape& s) {
    // The grip covers x = 16 to 62 and stops 10 pixels short of the blade's base; the guard drawn
    // later bridges the rest.
    const float from = kGripX - 24, to = kBladeBase - 10;
    c.RoundedRect(from, kMid - 6, to - from, 12, 4);
    InkFill(c, s.wrap, 3);
    c.SetColor(WithAlpha(Color::White(), 0.25f));
    // Slanted strokes start at x = 21 and repeat every 7 pixels up to 56. Each leans 5 pixels to
    // the right, so the last one ends at 61, still inside the grip.
    for (float x = from + 5; x < to - 2; x += 7) {
        c.MoveTo({x, kMid + 5});
        c.LineTo({x + 5, kMid - 5});
        c.Stroke(2);
    }
}

void DrawPommel(CairoCanvas& c, const SwordShape& s, const WeaponLook& look) {
    // The centre lies 4 pixels beyond the grip's rear end. Outlines reach back over that end,
    // which is why the pommel has to be drawn after the grip.
    const Vec2 at{kGripX - 28, kMid};
    switch (s.pommel) {
        case Pommel::Ball:
            c.Circle(at, 7);
            InkFill(c, s.guardColor, 3);
            break;
        case Pommel::Disc:
            c.Ellipse(at, 4, 9);
            InkFill(c, s.guardColor, 3);
            break;
        case Pommel::Fang:
            c.Polygon({at + Vec2{4, -7}, at + Vec2{-10, 2}, at + Vec2{4, 7}});
            InkFill(c, pal::kMoon, 3);
            break;
        case Pommel::Gem:
            c.Polygon({at + Vec2{0, -8}, at + Vec2{-7, 0}, at + Vec2{0, 8}, at + Vec2{5, 0}});
            InkFill(c, look.slash, 3);
            break;
        case Pommel::Shard:
            c.Polygon({at + Vec2{4, -6}, at + Vec2{-10, -2}, at + Vec2{-6, 3}, at + Vec2{4, 6}});
            InkFill(c, look.edge, 3);
            break;
        case Pommel::Ring:
            c.Circle(at + Vec2{-2, 0}, 7);
            c.SetColor(pal::kInk);
            c.StrokePreserve(7);
            // The ring is a stroked circle: ink 7 wide, then colour 3 wide, leaving 2 pixels of
            // ink on both sides. With an ink-coloured guard it takes the blade's metal instead of
            // the slash colour.
            c.SetColor(s.guardColor == pal::kInk ? look.metal : look.slash);
            c.Stroke(3);
            break;
        case Pommel::Claw:
            c.Polygon({at + Vec2{4, -6}, at + Vec2{-8, -9}, at + Vec2{-3, 0}, at + Vec2{-8, 9},
                       at + Vec2{4, 6}});
            InkFill(c, s.guardColor, 3);
            break;
        case Pommel::Spike:
            c.Polygon({at + Vec2{4, -6}, at + Vec2{-12, 0}, at + Vec2{4, 6}});
            InkFill(c, look.metal, 3);
            break;
        case Pommel::Crescent:
            c.MoveTo(at + Vec2{3, -9});
            c.CurveTo(at + Vec2{-14, -6}, at + Vec2{-14, 6}, at + Vec2{3, 9});
            c.CurveTo(at + Vec2{-5, 4}, at + Vec2{-5, -4}, at + Vec2{3, -9});
            c.ClosePath();
            InkFill(c, look.slash, 2.5f);
            break;
        case Pommel::Star:
            StarPath(c, at, 10, 4, 5);
            InkFill(c, look.slash, 2.5f);
            break;
    }
}

// The index is used unchecked and must be 0 to kSwordCount - 1; SwordPicture makes sure of that.
// The weapon look is asked for with one added, because sword 0 is weapon 1.
eng::Sprite DrawSword(int swordIndex) {
    const SwordShape& s = kShapes[static_cast<size_t>(swordIndex)];
    const WeaponLook& look = WeaponLookOf(swordIndex + 1);
    CairoCanvas c(kSwordPictureSize.w, kSwordPictureSize.h);
    DrawBlade(c, s, look);
    DrawGrip(c, s);
    DrawGuard(c, s, look);
    DrawPommel(c, s, look);
    // The pivot is given as a fraction of the canvas: 40 / 260, about 0.154, across and the middle
    // in height. Moving kGripX moves the pivot with it.
    return c.ToSprite("sword-" + std::to_string(swordIndex), kSwordPixelsPerUnit,
                      {kGripX / kW, 0.5f});
}

}  // namespace

eng::Sprite SwordPicture(eng::Assets& assets, int swordIndex) {
    // Correcting the index before the name is built lets -1 or 16 share the first sword's name and
    // picture. The lambda takes the corrected number by value, so it doesn't depend on this call's
    // variables.
    const int i = swordIndex < 0 || swordIndex >= kSwordCount ? 0 : swordIndex;
    return assets.SpriteOnce("sword-" + std::to_string(i), [i] { return DrawSword(i); });
}

}  // namespace game::art
