/*
 * Draws hazard pictures with Cairo vector paths and turns them into sprites. The public functions
 * at the end choose a frame or pose, and the helpers above them paint it on a canvas sized from
 * world units. Coordinates inside the drawings are pixels with y growing downwards, so raising
 * something means subtracting. Shapes are painted back to front, often with a wide dark stroke
 * under or around the colour as an outline. Animation frames are computed from the frame number
 * alone, so a given number gives the same picture each time.
 */
#include "game/art/HazardArt.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <tuple>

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
using parts::RoundCaps;
constexpr float kPpu = parts::kDetailPpu;
constexpr Color kMarkerRed = Color::Rgb(0xff3b3b);
constexpr Color kFlameCore = Color::Rgb(0xfff4c2);
constexpr Color kFlameMid = Color::Rgb(0xffb13b);
constexpr Color kFlameOuter = Color::Rgb(0xe2401f);
constexpr Color kShaft = Color::Rgb(0x8a5a32);
constexpr Color kFletch = Color::Rgb(0xd9483b);
constexpr Color kBatFur = Color::Rgb(0x3b2f45);
constexpr Color kBatFurLight = Color::Rgb(0x6a5878);
constexpr Color kBatWing = Color::Rgb(0x2a2133);
constexpr Color kBatBone = Color::Rgb(0x8c7a9c);
constexpr Color kBatEye = Color::Rgb(0xffd23b);

int Pixels(float units) {
    return parts::DetailPixels(units);
}

// A tongue of flame from `base`, streaming back (right) by `length`, `width` thick, its tip
// bent up or down by `bend`.
void FlameTongue(CairoCanvas& c, Vec2 base, float length, float width, float bend) {
    c.MoveTo({base.x - width * 0.3f, base.y});
    // The upper edge runs out to the tip and the next curve returns below it. Only the outer
    // control points and the tip carry the bend, so the root stays fixed on the arrow while the
    // end waves.
    c.CurveTo({base.x, base.y - width}, {base.x + length * 0.6f, base.y - width * 0.8f + bend},
              {base.x + length, base.y + bend});
    c.CurveTo({base.x + length * 0.6f, base.y + width * 0.8f + bend}, {base.x, base.y + width},
              {base.x - width * 0.3f, base.y});
    c.ClosePath();
}

// Paints one frame in the order shaft, feathers, flames, sparks and iron head, so that the fire
// hides the front of the shaft and the head stays readable on top.
eng::Sprite FlamingArrowFrame(int frame) {
    const int w = Pixels(kFlamingArrowSize.x), h = Pixels(kFlamingArrowSize.y);
    CairoCanvas c(w, h);
    RoundCaps(c);
    const float mid = static_cast<float>(h) / 2;
    const float headTip = 10, headBack = 38, tail = static_cast<float>(w) - 8;

    // Shaft and fletching.
    c.MoveTo({headBack - 4, mid});
    c.LineTo({tail, mid});
    c.SetColor(pal::kInk);
    // The shaft colour goes over this at 4.5 wide, which leaves 1.75 pixels of ink showing on each
    // side.
    c.Stroke(8);
    c.MoveTo({headBack - 4, mid});
    c.LineTo({tail, mid});
    c.SetColor(kShaft);
    c.Stroke(4.5f);
    for (float dx : {0.0f, 14.0f}) {
        // The second pair starts 14 pixels further right, and its far corner, at x + 24, lands
        // exactly on the canvas edge: tail - 16 + 24 is the width. There is no room to move it
        // further back.
        const float x = tail - 30 + dx;
        for (float side : {-1.0f, 1.0f}) {
            c.Polygon(
                {{x, mid}, {x + 14, mid + side * 15}, {x + 24, mid + side * 15}, {x + 12, mid}});
            c.SetColor(kFletch);
            c.FillPreserve();
            c.SetColor(pal::kInk);
            c.Stroke(2);
        }
    }

    // Flames wrapped round the head, streaming back; each frame bends and stretches them anew.
    const float phase = static_cast<float>(frame) / kFlamingArrowFrames * 2 * 3.14159265f;
    const Vec2 base{headBack - 6, mid};
    const struct {
        float length, width;
        Color color;
        float bendScale;
    } layers[] = {
        {62, 15, Alpha(kFlameOuter, 0.85f), 6}, {46, 11, kFlameMid, 4}, {28, 6, kFlameCore, 2}};
    // The layers run from the largest to the smallest, since a bigger tongue painted later would
    // cover the bright core.
    for (const auto& l : layers) {
        // The length varies between 0.82 and 1.18 of its base value. Adding the layer's width to
        // the phase keeps the three tongues from stretching in unison.
        const float stretch = 1 + 0.18f * std::sin(phase + l.width);
        // The doubled phase moves half a turn per frame, so the bend flips between two opposite
        // values: the outer layer's tip goes about 4.4 pixels up, then 4.4 down.
        FlameTongue(c, base, l.length * stretch, l.width,
                    l.bendScale * std::sin(phase * 2 + l.length));
        c.SetColor(l.color);
        c.Fill();
    }
    // Sparks thrown off behind the head.
    for (int i = 0; i < 3; ++i) {
        // The sparks are a third of a cycle apart and wrap at 1: frame 3 with i = 2 gives 0.75 +
        // 0.667, which becomes 0.417. Opacity falls to zero as t nears 1, so a spark has faded
        // before it starts again at the head.
        const float t = std::fmod(static_cast<float>(frame) / kFlamingArrowFrames + i / 3.0f, 1.0f);
        c.Circle({base.x + 40 + t * 50, mid + (i - 1) * 9 * (1 - t) - 6 * t},
                 2.6f * (1 - t) + 0.8f);
        c.SetColor(Alpha(kFlameMid, 1 - t));
        c.Fill();
    }

    // The iron head over the flames.
    c.Polygon({{headTip, mid}, {headBack, mid - 10}, {headBack - 6, mid}, {headBack, mid + 10}});
    c.SetLinearGradient({headTip, mid - 10}, {headTip, mid + 10},
                        {{0, pal::kSteel}, {1, Color::Rgb(0x5b6070)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2.5f);
    c.MoveTo({headTip + 4, mid});
    c.LineTo({headBack - 8, mid - 5});
    c.SetColor(Alpha(kFlameCore, 0.8f));
    c.Stroke(1.5f);
    return c.ToSprite("flaming-arrow-" + std::to_string(frame), kPpu);
}

// One wing, drawn on the right (side +1) or the left (side -1) of the body: from the shoulder
// the arm reaches out and, by `lift` (-1 down .. 1 up), rises or falls; the membrane hangs
// between three finger bones in scallops.
void BatWing(CairoCanvas& c, Vec2 shoulder, float side, float lift, float span) {
    // A positive lift raises the wing, because it is subtracted from y. At lift 1 the outer tip
    // rises by 0.55 of the span plus 2 pixels; at -0.8 it drops by 0.44 of the span less 2. The
    // wrist moves less, which bends the arm.
    const Vec2 wrist{shoulder.x + side * span * 0.45f, shoulder.y - lift * span * 0.35f - 4};
    const Vec2 tips[] = {
        {shoulder.x + side * span, shoulder.y - lift * span * 0.55f - 2},
        {shoulder.x + side * span * 0.8f, shoulder.y - lift * span * 0.15f + 14},
        {shoulder.x + side * span * 0.45f, shoulder.y + 18 - lift * 4},
    };
    c.MoveTo(shoulder);
    c.LineTo(wrist);
    c.LineTo(tips[0]);
    Vec2 previous = tips[0];
    for (int i = 1; i < 3; ++i) {
        const Vec2 mid{(previous.x + tips[i].x) / 2, (previous.y + tips[i].y) / 2};
        // The second control point is pulled 6 pixels up and 4 towards the body from the midpoint,
        // so the edge between two finger tips sags inwards as a scallop.
        c.CurveTo(mid, {mid.x - side * 4, mid.y - 6}, tips[i]);
        previous = tips[i];
    }
    c.CurveTo({shoulder.x + side * 10, shoulder.y + 16}, {shoulder.x, shoulder.y + 12},
              {shoulder.x, shoulder.y + 8});
    c.ClosePath();
    c.SetLinearGradient({shoulder.x, shoulder.y - span * 0.4f}, {shoulder.x, shoulder.y + 20},
                        {{0, kBatFurLight}, {1, kBatWing}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2.5f);
    // The bones come after the membrane's fill, which would otherwise cover them.
    for (const Vec2& tip : tips) {
        c.MoveTo(wrist);
        c.LineTo(tip);
        c.SetColor(kBatBone);
        c.Stroke(1.6f);
    }
}

// Has to be painted after the wings, whose inner ends it covers. Ears, eyes and fangs are all
// shifted left of the centre, which is what turns the face to the left.
void BatBody(CairoCanvas& c, Vec2 centre, bool dead) {
    // Ears, then the furry body, then the face (it faces left, the way it flies).
    for (float side : {-1.0f, 1.0f}) {
        c.Polygon({{centre.x + side * 5 - 4, centre.y - 12},
                   {centre.x + side * 9 - 4, centre.y - 28},
                   {centre.x + side * 14 - 4, centre.y - 10}});
        c.SetColor(kBatFur);
        c.FillPreserve();
        c.SetColor(pal::kInk);
        c.Stroke(2);
    }
    c.SetRadialGradient({centre.x - 4, centre.y - 6}, 22, {{0, kBatFurLight}, {1, kBatFur}});
    c.Ellipse(centre, 15, 18);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2.5f);
    for (float side : {-1.0f, 1.0f}) {
        // The eyes fall at 10 pixels left of the centre and on the centre itself, for side -1 and
        // +1.
        const Vec2 eye{centre.x - 5 + side * 5, centre.y - 5};
        if (dead) {
            // Two separate strokes in one path make the cross of a dead eye.
            c.MoveTo({eye.x - 3, eye.y - 3});
            c.LineTo({eye.x + 3, eye.y + 3});
            c.MoveTo({eye.x + 3, eye.y - 3});
            c.LineTo({eye.x - 3, eye.y + 3});
            c.SetColor(kBatEye);
            c.Stroke(2);
        } else {
            c.Circle(eye, 3.2f);
            c.SetColor(kBatEye);
            c.Fill();
            c.Circle({eye.x - 0.8f, eye.y}, 1.3f);
            c.SetColor(pal::kInk);
            c.Fill();
        }
    }
    // Two small fangs.
    for (float dx : {-8.0f, -3.0f}) {
        c.Polygon({{centre.x + dx - 1.5f, centre.y + 3},
                   {centre.x + dx + 1.5f, centre.y + 3},
                   {centre.x + dx, centre.y + 8}});
        c.SetColor(Color::White());
        c.Fill();
    }
}

eng::Sprite Bat(const char* name, float lift, bool dead) {
    const int w = Pixels(kBatSize.x), h = Pixels(kBatSize.y);
    CairoCanvas c(w, h);
    RoundCaps(c);
    // The centre sits 4 pixels below the middle to leave room for the ears, which reach 28 pixels
    // above it.
    const Vec2 centre{static_cast<float>(w) / 2, static_cast<float>(h) / 2 + 4};
    // A live bat's span follows the canvas width, while the dead one has a fixed short span, so
    // its wings look folded.
    const float span = dead ? 30 : static_cast<float>(w) / 2 - 6;
    for (float side : {-1.0f, 1.0f})
        BatWing(c, {centre.x + side * 8, centre.y - 4}, side, lift, span);
    BatBody(c, centre, dead);
    return c.ToSprite(name, kPpu);
}
}  // namespace

eng::Sprite TracingMarkerSprite() {
    const int size = static_cast<int>(kTracingMarkerSize * kPpu);
    const float half = static_cast<float>(size) / 2;
    const eng::Vec2 centre{half, half};
    eng::CairoCanvas c(size, size);
    cairo_set_line_cap(c.context(), CAIRO_LINE_CAP_ROUND);
    const eng::Color glow{kMarkerRed.r, kMarkerRed.g, kMarkerRed.b, 0.25f};
    // Same red with zero alpha, so the glow fades in opacity without shifting its hue.
    const eng::Color clear{kMarkerRed.r, kMarkerRed.g, kMarkerRed.b, 0};
    // Nothing is tinted inside 0.55 of the radius, which keeps the hazard visible through the
    // marker. The glow is strongest at 0.8, just outside the ring at 0.72.
    c.SetRadialGradient(centre, half, {{0.55f, clear}, {0.8f, glow}, {1, clear}});
    c.Paint();
    const float ring = half * 0.72f;
    // Set once for the ring and the ticks; the loop below sets no colour of its own.
    c.SetColor(kMarkerRed);
    c.Circle(centre, ring);
    c.Stroke(4);
    // Four ticks pointing in at the hazard.
    for (const eng::Vec2 axis :
         {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}}) {
        // Each tick is 22 pixels long and crosses the ring, 10 pixels outside it and 12 inside.
        c.MoveTo(centre + axis * (ring + 10));
        c.LineTo(centre + axis * (ring - 12));
        c.Stroke(5);
    }
    return c.ToSprite("tracing-marker", kPpu);
}

eng::Sprite FlamingArrowSprite(int frame) {
    return FlamingArrowFrame(frame);
}

eng::Sprite BatFlapSprite(int frame) {
    // Up, level, down, level: one beat of the wings.
    constexpr float kLifts[kBatFlapFrames] = {1, 0.1f, -0.8f, 0.1f};
    // The frame must not be negative. Larger numbers wrap for the pose but not for the name: frame
    // 5 gives lift 0.1 under the name "bat-5".
    return Bat(("bat-" + std::to_string(frame)).c_str(), kLifts[frame % kBatFlapFrames], false);
}

eng::Sprite BatDeadSprite() {
    // A lift below -1 makes the short wings hang: with a span of 30 the outer tips end 17.8 pixels
    // below the shoulders.
    return Bat("bat-dead", -1.2f, true);
}

eng::Sprite EnemyIndicatorSprite() {
    const int size = Pixels(kEnemyIndicatorSize);
    const float half = static_cast<float>(size) / 2;
    const Vec2 centre{half, half};
    CairoCanvas c(size, size);
    RoundCaps(c);
    c.SetRadialGradient(centre, half,
                        {{0, Alpha(kMarkerRed, 0.55f)},
                         {0.6f, Alpha(kMarkerRed, 0.2f)},
                         {1, Alpha(kMarkerRed, 0)}});
    c.Paint();
    // A bold chevron with a thin one behind it, both pointing right at what is coming.
    for (const auto& [dx, alpha, width] : {std::tuple{-14.0f, 0.55f, 7.0f}, {8.0f, 1.0f, 11.0f}}) {
        // The faint chevron is painted first, 14 pixels left of the centre, and the bold one after
        // it, 8 pixels to the right.
        c.MoveTo({centre.x + dx - 12, centre.y - 24});
        c.LineTo({centre.x + dx + 12, centre.y});
        c.LineTo({centre.x + dx - 12, centre.y + 24});
        c.SetColor(Alpha(pal::kInk, alpha));
        c.Stroke(width + 5);
        // The path is laid down again because the ink stroke used it up. The lighter stroke is 5
        // narrower, leaving a 2.5 pixel ink rim.
        c.MoveTo({centre.x + dx - 12, centre.y - 24});
        c.LineTo({centre.x + dx + 12, centre.y});
        c.LineTo({centre.x + dx - 12, centre.y + 24});
        c.SetColor(Alpha(Color::Rgb(0xffd0c0), alpha));
        c.Stroke(width);
    }
    return c.ToSprite("enemy-indicator", kPpu);
}

}  // namespace game::art
